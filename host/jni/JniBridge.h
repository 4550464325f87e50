#pragma once

#include <jni.h>

#include "bridge/NativeCallbacks.h"

// The game's side of the host activity's three native methods
// (processRemoteConfig, finishMovieAd, interstitialAdShown). They are exported
// as JNI functions of the default activity class, and registerNatives binds
// them to any class explicitly (JNI_OnLoad does, and so does a program that
// starts its own JVM, where lookup by symbol name finds nothing).
class JniBridge {
 public:
  // Where the callbacks go; null drops them (before the game is up, after it
  // is gone). The host calls back on any thread of its own, so the game
  // hands over a QueuedCallbacks, which takes them to the game's thread.
  static void setCallbacks(NativeCallbacks* callbacks);

  static bool registerNatives(JNIEnv* env, jclass activityClass);

  // The JVM that loaded the native library, kept by JNI_OnLoad for building
  // the game's host channel.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* javaVM();
};
