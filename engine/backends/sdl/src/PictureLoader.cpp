#include "engine/sdl/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/ImageHeader.h"
#include "engine/sdl/PictureDensity.h"

namespace engine::sdl {

PictureLoader::PictureLoader() {
  // SDL_image sets up its PNG decoder on first use; done here, on the
  // renderer's thread, the decoding thread finds it ready.
  IMG_Init(IMG_INIT_PNG);
}

PictureLoader::~PictureLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// Decoding touches nothing but the file and the new picture, so it may run
// on any thread; SDL keeps the error text per thread.
PictureLoader::Loaded PictureLoader::decode(const std::string& path, float scale) {
  Loaded loaded;
  // A missing, broken or oversized file is refused before decoding. The
  // header is checked first: the file may have changed since the image-size
  // cache read it.
  ImageHeader header(path);
  if (!header.problem().empty()) {
    loaded.problem = header.problem() + ": " + path;
    return loaded;
  }
  auto w = static_cast<int>(header.size().width), h = static_cast<int>(header.size().height);
  // The art of the frame's density, when it is there and exactly that many
  // times the 1x picture's size; the 1x file otherwise.
  int density = PictureDensity::forScale(scale);
  std::string file = PictureDensity::path(path, density);
  if (density > 1) {
    std::error_code ec;
    ImageHeader dense(file);
    if (!std::filesystem::is_regular_file(file, ec) || !dense.problem().empty() ||
        dense.size().width != static_cast<float>(w * density) ||
        dense.size().height != static_cast<float>(h * density))
      file = path;
  }
  SDL_Surface* surface = IMG_Load(file.c_str());
  loaded.picture = Picture::fromSurface(surface);
  if (surface) SDL_FreeSurface(surface);
  if (loaded.picture.empty()) {
    loaded.problem = "cannot load image " + file + ": " + SDL_GetError();
    return loaded;
  }
  int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  if (tw != loaded.picture.width() || th != loaded.picture.height())
    loaded.picture =
        loaded.picture.resampled(tw, th, static_cast<float>(tw) / static_cast<float>(w));
  else
    loaded.picture.setUnit(static_cast<float>(tw) / static_cast<float>(w));
  return loaded;
}

void PictureLoader::setScale(float pixelsPerUnit) {
  if (pixelsPerUnit == scale_) return;
  scale_ = pixelsPerUnit;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
  }
  pending_.clear();
}

void PictureLoader::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job.done.set_value(decode(job.path, job.scale));
    lock.lock();
  }
}

void PictureLoader::prepare(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the picture decodes when first drawn.
  static_cast<void>(path);
#else
  if (pending_.count(path)) return;
  Job job{path, scale_, {}};
  pending_.emplace(path, job.done.get_future());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  // The thread starts with the first picture asked for. A file that fails
  // to decode leaves SDL's error text in the thread's own storage, which SDL
  // frees by itself only for threads it made: the thread gives it back.
  if (!thread_.joinable())
    thread_ = std::thread([this] {
      work();
      SDL_TLSCleanup();
    });
  wake_.notify_one();
#endif
}

bool PictureLoader::unqueue(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it =
      std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.path == path; });
  if (it == queue_.end()) return false;
  queue_.erase(it);
  return true;
}

PictureLoader::Loaded PictureLoader::take(const std::string& path) {
  auto it = pending_.find(path);
  if (it == pending_.end()) return decode(path, scale_);
  std::future<Loaded> decoding = std::move(it->second);
  pending_.erase(it);
  // Not started yet: decoding it here is sooner than waiting for the thread.
  if (unqueue(path)) return decode(path, scale_);
  return decoding.get();
}

void PictureLoader::forget(const std::string& path) {
  if (pending_.erase(path)) unqueue(path);
}

}  // namespace engine::sdl
