// Remote configuration: values the host fetches for the game, kept in the
// store, and the newest-app flags that make the field announce a new app.
#include <cstring>
#include <string>

#include "bridge/BuildSettings.h"
#include "engine/Log.h"
#include "services/Helper.h"

namespace {

struct ConfigKey {
  int type;
  std::string (*get)();
  void (*save)(const char*);
};

const ConfigKey kConfigKeys[] = {
    {0, Helper::getStoreAppVersion, Helper::saveStoreAppVersion},
    {1, Helper::getNewAppId, Helper::saveNewAppId},
    {2, Helper::getNewAppName, Helper::saveNewAppName},
    {10, Helper::getFooterParameter, Helper::saveFooterParameter},
    {11, Helper::getRectangleParameter, Helper::saveRectangleParameter},
    {12, Helper::getInterstitialParameter, Helper::saveInterstitialParameter},
    {13, Helper::getBigbannerParameter, Helper::saveBigbannerParameter},
};

}  // namespace

void Helper::processRemoteConfig(int type, const char* value) {
  if (!value) return;
  for (const ConfigKey& k : kConfigKeys) {
    if (k.type != type) continue;
    size_t length = std::strlen(value);
    if (length > kMaxRemoteConfigBytes) {
      engine::logLine("remote config: a value of " + std::to_string(length) + " bytes for type " +
                      std::to_string(type) + " refused (at most " +
                      std::to_string(kMaxRemoteConfigBytes) + ")");
      return;
    }
    std::string previous = k.get();
    if (length == 0 || previous == value) return;
    k.save(value);
    // The first newest app ever received only replaces the "none" mark; a
    // later change is news to announce.
    if (type == 1 && previous != "-") {
      setCheckNewAppAtWeb(true);
      setCheckNewAppAtStore(true);
      context().saved().savePopupNewApp(0);
    }
    return;
  }
}

std::vector<std::string> Helper::split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    size_t at = text.find(separator, start);
    if (at == std::string::npos) at = text.size();
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return pieces;
}

std::string Helper::getRecommendedAppURL() {
  return recommendedAppURL();
}
