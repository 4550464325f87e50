#pragma once

#include <memory>

#include "DemoApplication.h"
#include "DemoArt.h"
#include "ScriptApp.h"

// The engine demo behind the ScriptApp seam, for builds without the game:
// launch runs the demo scene; there is no host, so the host commands fail.
class DemoApp : public ScriptApp {
 public:
  std::vector<std::string> searchPaths() const override;
  bool launch(std::string& error) override;
  bool hostAnswer(const std::string& method, const std::string& value, std::string& error) override;
  bool hostCall(const std::string& method, const std::vector<std::string>& args,
                std::string& error) override;
  bool hostCallsJson(JsonWriter& out, std::string& error) override;

 private:
  DemoArt art_;
  std::unique_ptr<DemoApplication> delegate_;
};
