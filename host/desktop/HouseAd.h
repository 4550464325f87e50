#pragma once

#include <string>

// One of the maker's sister apps, advertised in an ad slot where no paid ad
// exists: its icon (an image of the assets), its name and a line of text in
// the player's language, the caption of the button that opens its store page,
// and the id that page is found by.
struct HouseAd {
  std::string icon;
  std::string name;
  std::string line;
  std::string action;
  std::string storeId;
};
