// What the browser page's tests ask the running game: one query line of the
// script driver's read-only queries, answered with the JSON object the driver
// would print.
#include <emscripten.h>

#include <string>
#include <vector>

#include "SceneQuery.h"
#include "ScriptJson.h"
#include "ScriptLine.h"
#include "engine/Director.h"

namespace {

Json answer(const std::string& line) {
  std::vector<std::string> w;
  std::string error;
  if (!ScriptLine::split(line, w, error)) return {{"error", error}};
  if (w.size() == 1 && w[0] == "scene") return {{"scene", SceneQuery::sceneName()}};
  // The game steps run so far: its own time, 1/60 s a step.
  if (w.size() == 1 && w[0] == "frames")
    return {{"frames", engine::Director::getInstance()->getTotalFrames()}};
  // Whether a touch reaches the running scene now: none does during a fade.
  if (w.size() == 1 && w[0] == "input") {
    engine::Director* d = engine::Director::getInstance();
    return {{"input", d->getRunningScene() != nullptr && !d->isInTransition()}};
  }
  if (w.size() == 3 && w[0] == "find" && SceneQuery::isFindKind(w[1]))
    return {{"nodes", SceneQuery::find(w[1], w[2])}};
  if (w.size() == 3 && w[0] == "save" && w[1] == "get")
    return SceneQuery::entry(w[2], engine::Director::getInstance()->getStore().get(w[2]));
  return {{"error", "the page answers scene, frames, input, find KIND PATTERN and save get KEY"}};
}

}  // namespace

// The answer stays valid until the next query.
extern "C" EMSCRIPTEN_KEEPALIVE const char* broody_query(const char* line) {
  static std::string text;
  text = ScriptJson::line(answer(line));
  return text.c_str();
}
