/*
 * Configures the Director and starts the demo scene on it. The design size has to be set before
 * the scene is built, because DemoLayer lays itself out from the Director's visible size.
 */
#include "DemoApplication.h"

#include <cmath>

#include "DemoLayer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using engine::Director;

bool DemoApplication::applicationDidFinishLaunching() {
  Director* d = Director::getInstance();
  d->setAnimationInterval(1.0 / 60);
  engine::Size frame = d->getFrameSize();
  // A 320 by 480 frame gives 640 * 480 / 320 = 960. A frame without a width would divide by zero,
  // so it gets 1136.
  float height = frame.width > 0 ? std::round(640 * frame.height / frame.width) : 1136;
  d->setDesignResolutionSize(640, height);
  auto scene = DemoLayer::createScene();
  if (!scene) {
    engine::logLine("DemoApplication: the demo pictures are missing");
    return false;
  }
  d->runWithScene(std::move(scene));
  return true;
}

void DemoApplication::applicationDidEnterBackground() {
  Director* d = Director::getInstance();
  d->stopAnimation();
  d->getAudioEngine().pauseAll();
}

void DemoApplication::applicationWillEnterForeground() {
  Director* d = Director::getInstance();
  d->startAnimation();
  d->getAudioEngine().resumeAll();
}
