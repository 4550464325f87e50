#pragma once

#include <future>
#include <string>
#include <unordered_map>

#include "engine/sdl/Picture.h"

namespace engine::sdl {

// Reads and decodes picture files for the renderer: beside the game, on a
// thread of its own for each file, when a picture is asked for ahead of its
// first draw (prepare); at once when it is needed without having been
// (take). Either way a file gives the same picture, and the renderer keeps
// it; the loader only holds decodings until they are taken.
class PictureLoader {
 public:
  // A decoded file, or why it cannot be drawn (for the log).
  struct Loaded {
    Picture picture;
    std::string problem;
  };

  PictureLoader();
  // Waits for the decodings still running.
  ~PictureLoader() = default;
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // Starts decoding the file, unless it is decoding already.
  void prepare(const std::string& path);
  // The file's picture: the decoding prepare started (waited for if it is not
  // done yet), or one made now.
  Loaded take(const std::string& path);
  // Drops a decoding that was started and not taken, so the next take reads
  // the file again (it may have changed).
  void forget(const std::string& path);
  // Decodings started and not taken yet.
  size_t pending() const { return pending_.size(); }

 private:
  static Loaded decode(const std::string& path);

  std::unordered_map<std::string, std::future<Loaded>> pending_;
};

}  // namespace engine::sdl
