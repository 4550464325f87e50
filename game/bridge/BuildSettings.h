#pragma once

#include <string>

// Fixed settings chosen when the game is built (CMake cache variables
// BROODY_SITE_URL, BROODY_SUPPORT_MAIL, BROODY_STORE_ID).
inline constexpr const char* kSiteURL = BROODY_SITE_URL;
inline constexpr const char* kSupportMail = BROODY_SUPPORT_MAIL;
inline constexpr const char* kStoreId = BROODY_STORE_ID;

// The maker's page of recommended apps, on its site.
inline std::string recommendedAppURL() {
  return std::string(kSiteURL) + "/app/";
}
