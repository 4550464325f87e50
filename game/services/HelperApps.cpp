// The maker's sister apps, listed from the assets' data, and their one-time
// play bonus.
#include "bridge/AppPlatform.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

std::vector<std::vector<std::string>> Helper::getIconInfos() {
  // One record a line, five fields separated by tabs; the other platform's
  // list has two records of its own before the last two.
  const char* file = engine::Application::getTargetPlatform() == engine::Platform::Android
                         ? "apps_android.tsv"
                         : "apps_ios.tsv";
  std::string text = context().files().getStringFromFile(file);
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : split(text, '\n')) {
    std::vector<std::string> fields = split(line, '\t');
    if (fields.size() < 5) continue;
    fields.resize(5);
    fields[1] = LocalizedString(fields[1].c_str(), "");
    records.push_back(std::move(fields));
  }
  return records;
}

int Helper::howManyCanGetBounus() {
  int count = 0;
  for (const auto& record : getIconInfos()) count += isPlayed(record[3]) ? 0 : 1;
  return count;
}

bool Helper::isAppInstalled(const std::vector<std::string>& record) {
  bool android = engine::Application::getTargetPlatform() == engine::Platform::Android;
  return AppPlatform::isAlreadyInstalled(record[android ? 2 : 3]);
}
