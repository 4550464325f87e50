/*
 * Reads the director's running scene and saved entries and turns them into JSON, changing neither.
 * Name and node queries start from the running scene and answer null or an empty array without
 * one; a find walks the tree parent first and keeps the nodes whose field matches. Entry answers
 * take a value the caller has already fetched, so they touch no store here.
 */
#include "SceneQuery.h"

#include <fnmatch.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "NodeJson.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

Json entryValue(const engine::KeyValueStore::Entry& e) {
  switch (e.type) {
    case engine::KeyValueStore::Type::Bool:
      return e.value == "true";
    case engine::KeyValueStore::Type::Int:
      // strtoll yields 0 for text that does not start with a number.
      return static_cast<int64_t>(std::strtoll(e.value.c_str(), nullptr, 10));
    case engine::KeyValueStore::Type::String:
      return e.value;
  }
  return e.value;
}

void collect(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
  visit(node);
  for (const engine::Node* child : node.sortedChildren()) collect(*child, visit);
}

}  // namespace

Json SceneQuery::sceneName() {
  const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  const engine::Node* named = nullptr;
  if (running) {
    for (const auto& child : running->getChildren())
      if (!child->getName().empty()) {
        named = child.get();
        break;
      }
    if (!named && !running->getName().empty()) named = running;
  }
  return named ? Json(named->getName()) : Json();
}

bool SceneQuery::isFindKind(const std::string& kind) {
  return kind == "text" || kind == "name" || kind == "frame" || kind == "tag";
}

Json SceneQuery::find(const std::string& kind, const std::string& pattern) {
  Json nodes = Json::array();
  if (const engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
    collect(*running, [&](const engine::Node& node) {
      // A node lacking this field has no value, so even the pattern * skips it.
      std::optional<std::string> value = NodeJson::field(node, kind);
      if (value && fnmatch(pattern.c_str(), value->c_str(), 0) == 0)
        nodes.push_back(NodeJson::of(node, NodeJson::Extra::Shown));
    });
  }
  return nodes;
}

Json SceneQuery::entry(const std::string& key,
                       const std::optional<engine::KeyValueStore::Entry>& e) {
  if (!e) return {{"key", key}, {"type", nullptr}, {"value", nullptr}};
  return {
      {"key", key}, {"type", engine::KeyValueStore::typeName(e->type)}, {"value", entryValue(*e)}};
}
