#pragma once

#include <string>

// One review picture: all monsters (walk frames, child and knocked-out
// frames) with their numbers, then every other picture of the manifest.
class ContactSheet {
 public:
  explicit ContactSheet(std::string assetsDir);
  bool write(const std::string& path);

 private:
  std::string dir_;
};
