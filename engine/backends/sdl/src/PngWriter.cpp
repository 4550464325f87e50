/*
 * Encodes an SDL surface as PNG entirely in memory and only then hands the finished bytes to
 * NewFile::replace, so a picture that fails to encode never reaches the file at the path. The
 * encoder writes through a set of stream callbacks that share one growing vector and a position in
 * it.
 */
#include "engine/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/NewFile.h"

namespace engine::sdl {

namespace {

// An SDL stream that grows a byte vector, for the encoder to write into.
struct MemoryStream {
  // The stream's length is the size of `bytes`; `at` may stand past it after a seek.
  std::vector<unsigned char> bytes;
  size_t at = 0;

  static MemoryStream& of(SDL_RWops* rw) {
    return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  }
  static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes.size()); }
  static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& m = of(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                          : static_cast<Sint64>(m.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    m.at = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(m.at);
  }
  static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& m = of(rw);
    size_t n = size * count;
    // Grows only when the write runs past the end: at 10 with 8 bytes held, writing 4 resizes to
    // 14 and leaves bytes 8 and 9 zero. A write after seeking back overwrites in place.
    if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    std::memcpy(m.bytes.data() + m.at, data, n);
    m.at += n;
    return count;
  }
  static int close(SDL_RWops*) { return 0; }
};

bool encode(SDL_Surface* picture, std::vector<unsigned char>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  MemoryStream stream;
  rw->hidden.unknown.data1 = &stream;
  rw->size = MemoryStream::size;
  rw->seek = MemoryStream::seek;
  rw->read = MemoryStream::read;
  rw->write = MemoryStream::write;
  rw->close = MemoryStream::close;
  bool ok = IMG_SavePNG_RW(picture, rw, 0) == 0;
  // The 0 passed above leaves the stream open, so it is freed here whether or not encoding worked.
  SDL_FreeRW(rw);
  if (ok) out = std::move(stream.bytes);
  return ok;
}

}  // namespace

bool PngWriter::write(SDL_Surface* picture, const std::string& path) {
  std::vector<unsigned char> png;
  if (!picture || !encode(picture, png)) {
    logLine("PngWriter: cannot encode " + path + ": " + SDL_GetError());
    return false;
  }
  return NewFile::replace(path, {reinterpret_cast<const char*>(png.data()), png.size()});
}

}  // namespace engine::sdl
