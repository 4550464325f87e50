#pragma once

#include <string>

// Small pictures drawn pixel by pixel and written as PNG files into a fresh
// directory, so every golden scene shows exactly known source pixels.
class TestImages {
 public:
  TestImages();
  ~TestImages();
  TestImages(const TestImages&) = delete;
  TestImages& operator=(const TestImages&) = delete;

  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};
