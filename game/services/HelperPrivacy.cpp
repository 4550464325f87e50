// Privacy: which regime applies to the player (the European region, the USA,
// California) and handing the stored consent to the ad host.
#include <algorithm>
#include <array>
#include <string_view>

#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "bridge/BuildSettings.h"
#include "services/Helper.h"

namespace {

// The size must match the number of entries: spare places would be empty strings, and an empty
// country would then match them.
constexpr std::array<std::string_view, 32> kRegionCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "LI", "IS", "NO", "CH"};

// A second sign beside the country: a player whose country is not listed still counts as European
// when the device's time zone is.
constexpr std::array<std::string_view, 37> kRegionZones = {
    "Europe/Vienna",    "Europe/Brussels",  "Europe/Sofia",       "Europe/Zagreb",
    "Asia/Famagusta",   "Asia/Nicosia",     "Europe/Prague",      "Europe/Copenhagen",
    "Europe/Tallinn",   "Europe/Helsinki",  "Europe/Paris",       "Europe/Berlin",
    "Europe/Athens",    "Europe/Budapest",  "Europe/Dublin",      "Europe/Rome",
    "Europe/Riga",      "Europe/Vilnius",   "Europe/Luxembourg",  "Europe/Malta",
    "Europe/Amsterdam", "Europe/Warsaw",    "Europe/Lisbon",      "Atlantic/Azores",
    "Atlantic/Madeira", "Europe/Bucharest", "Europe/Bratislava",  "Europe/Ljubljana",
    "Europe/Madrid",    "Atlantic/Canary",  "Africa/Ceuta",       "Europe/Stockholm",
    "Europe/London",    "Europe/Vaduz",     "Atlantic/Reykjavik", "Europe/Oslo",
    "Europe/Zurich"};

// Matches the whole string exactly, upper and lower case included.
template <size_t N>
bool contains(const std::array<std::string_view, N>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// Only ever sets marks, so a player who once matched a regime keeps it after moving to another
// country or time zone.
void Helper::setPrivacyAreaUser() {
  bool european = isGDPRUser(), californian = isCCPAUser(), american = isUSAUser();
  // The USA mark needs no test here: this method saves the California mark only for country "US",
  // which has the USA mark saved just before it.
  if (european && californian) return;
  std::string country = AppPlatform::getUserCountry();
  std::string zone = AppPlatform::getUserTimeZone();
  // Either sign is enough for Europe, while California below needs the country and the zone
  // together, since that zone alone does not prove the country.
  if (!european && (contains(kRegionCountries, country) || contains(kRegionZones, zone)))
    context().saved().saveGDPRUser(true);
  if (!american && country == "US") context().saved().saveUSAUser(true);
  if (!californian && country == "US" && (zone == "America/Los_Angeles" || zone == "US/Pacific"))
    context().saved().saveCCPAUser(true);
}

// The two flags choose which of the host's consent settings to refresh. A player with both marks
// gets both regional calls with the same answer, and a player with neither gets no call at all.
void Helper::updateConsentSDK(bool regional, bool other) {
  bool european = isGDPRUser(), californian = isCCPAUser();
  bool consent = hasConsent();
  if (regional) {
    if (european) AdControl::setConsentForGDPR(consent);
    if (californian) AdControl::setConsentForCCPA(consent);
  }
  if (other && (european || californian)) AdControl::setConsentForOther(consent);
}

std::string Helper::getPrivacyPolicyURL() {
  return std::string(kSiteURL) + "/gameprivacy/";
}

std::string Helper::getToolsListURL() {
  return std::string(kSiteURL) + "/gameprivacy/tools.php";
}

const char* Helper::getMailAddress() {
  return kSupportMail;
}
