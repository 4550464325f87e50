// Sharing: the build settings that point at the game's pages outside the app.
#include "bridge/BuildSettings.h"
#include "services/Helper.h"

std::string Helper::getAppStoreId() {
  return kStoreId;
}

std::string Helper::getShareURL() {
  return std::string(kSiteURL) + "/share/?name=zorp";
}
