#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes a whole file so that nobody ever sees part of it and no link is
// followed: the bytes go to a new file of a fresh random name in the target's
// own folder, created exclusively (an existing name, a symbolic link
// included, is never opened), and that file then takes the target's name.
// A write that fails (a full disk, a file-size limit) removes the new file,
// so nothing is left behind and a picture already at the target stays as it
// was. Failures are reported by return value with one log line.
class NewFile {
 public:
  // The file takes the target's name, replacing the file or link that had
  // it (a link is replaced, never written through); a device, folder or pipe
  // there is left alone and the write fails.
  static bool replace(const std::string& path, std::string_view bytes);
  // The file takes the target's name only if nothing has it yet; `taken`
  // says whether that was why it failed.
  static bool create(const std::string& path, std::string_view bytes, bool& taken);
};

}  // namespace engine
