#pragma once

#include <string>

// The engine demo's pictures and its tap sound, drawn in code into a fresh
// temporary directory (removed again on destruction), so the demo needs no
// asset files: egg.png, star.png, cloud.png and tap.wav.
class DemoArt {
 public:
  DemoArt();
  ~DemoArt();
  DemoArt(const DemoArt&) = delete;
  DemoArt& operator=(const DemoArt&) = delete;

  // Empty when the directory could not be made.
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};
