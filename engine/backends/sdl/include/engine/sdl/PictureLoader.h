#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/sdl/Picture.h"

namespace engine::sdl {

// Reads and decodes picture files for the renderer: beside the game, on a
// thread of its own, when a picture is asked for ahead of its first draw
// (prepare); at once when it is needed without having been, or before the
// thread got to it (take). Either way a file gives the same picture, and the
// renderer keeps it; the loader only holds decodings until they are taken.
// A file is decoded from the art of the density the frame's scale asks for
// (PictureDensity) and resampled to that scale, so a picture drawn at its
// own size is copied pixel for pixel.
// One thread, not one a picture or a pool: the pictures of a scene decode in
// a fraction of a fade on one, and each thread that decodes keeps memory of
// its own for the rest of the run.
class PictureLoader {
 public:
  // A decoded file, or why it cannot be drawn (for the log).
  struct Loaded {
    Picture picture;
    std::string problem;
  };

  PictureLoader();
  // Lets the decoding under way finish and drops those not started.
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // The frame's pixels per canvas unit (1 until set). A change drops every
  // decoding asked for and not taken: those were for the old scale.
  void setScale(float pixelsPerUnit);
  float scale() const { return scale_; }
  // Queues the file for decoding, unless it is queued or decoding already.
  void prepare(const std::string& path);
  // The file's picture: the decoding prepare started (waited for if it is
  // under way), or one made now.
  Loaded take(const std::string& path);
  // Drops a decoding that was asked for and not taken, so the next take
  // reads the file again (it may have changed).
  void forget(const std::string& path);
  // Decodings asked for and not taken yet.
  size_t pending() const { return pending_.size(); }

 private:
  struct Job {
    std::string path;
    float scale;
    std::promise<Loaded> done;
  };
  static Loaded decode(const std::string& path, float scale);
  void work();
  // Takes the file's job off the queue if the thread has not started it;
  // true if it did.
  bool unqueue(const std::string& path);

  std::unordered_map<std::string, std::future<Loaded>> pending_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  float scale_ = 1;
  std::thread thread_;
};

}  // namespace engine::sdl
