#include "engine/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::sdl {

namespace {
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;

// The mixer hands every mixed buffer here before the device gets it.
void limitOutput(void* limiter, Uint8* stream, int bytes) {
  static_cast<OutputLimiter*>(limiter)->process(reinterpret_cast<float*>(stream),
                                                size_t(bytes) / sizeof(float));
}
}  // namespace

// The mixer works in 32-bit floats at a fixed rate and layout, whatever the
// device takes (SDL converts): sums past full scale are kept, not clipped,
// for the limiter to bring down.
SdlAudioEngine::SdlAudioEngine(const FileUtils& files) : files_(files) {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_) {
    Mix_Init(MIX_INIT_OGG);
    open_ = Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kOutputChannels, 1024, nullptr, 0) == 0;
  }
  if (!open_) {
    logLine(std::string("SdlAudioEngine: no sound device (") + SDL_GetError() +
            "); running silent");
    if (subsystem_) Mix_Quit();
    return;
  }
  Mix_AllocateChannels(kChannels);
  channelIds_.assign(kChannels, 0);
  channelLoops_.assign(kChannels, false);
  channelChunks_.assign(kChannels, nullptr);
  limiter_ = std::make_unique<OutputLimiter>(kOutputChannels, kRate);
  Mix_SetPostMix(limitOutput, limiter_.get());
}

SdlAudioEngine::~SdlAudioEngine() {
  end();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
int mixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

// The mixer's file loaders share its table of decoders, which it does not
// guard: an effect decoding in the background while the music is opened
// could find no decoder ("Unrecognized audio format"). Every load holds
// this lock.
std::mutex& loaderLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

// Decoding reads only the format the mixer opened with, so it may run beside
// the mixer's playing; SDL keeps the error text per thread.
SdlAudioEngine::Decoded SdlAudioEngine::decode(const std::string& resolved) {
  std::lock_guard<std::mutex> hold(loaderLock());
  Decoded d;
  // The file is opened and closed here: the mixer, told to close it, keeps
  // it open when it finds no decoder for what it holds.
  SDL_RWops* file = SDL_RWFromFile(resolved.c_str(), "rb");
  if (!file) {
    d.error = SDL_GetError();
    return d;
  }
  d.chunk = Mix_LoadWAV_RW(file, 0);
  if (!d.chunk) d.error = Mix_GetError();
  SDL_RWclose(file);
  return d;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& resolved) {
  Sound& sound = sounds_[resolved];
  if (sound.done) return sound.chunk;
  Decoded d =
      sound.decoding.valid() && !unqueue(resolved) ? sound.decoding.get() : decode(resolved);
  sound.decoding = {};
  if (!d.chunk) logLine("SdlAudioEngine: cannot decode " + resolved + ": " + d.error);
  sound.chunk = d.chunk;
  sound.done = true;
  return sound.chunk;
}

bool SdlAudioEngine::stream(const std::string& resolved, float volume, int id) {
  {
    std::lock_guard<std::mutex> hold(loaderLock());
    music_ = Mix_LoadMUS(resolved.c_str());
  }
  if (!music_ || Mix_PlayMusic(music_, -1) != 0) {
    logLine("SdlAudioEngine: cannot stream " + resolved + ": " + Mix_GetError());
    stopStream();
    return false;
  }
  Mix_VolumeMusic(mixerVolume(volume));
  musicId_ = id;
  return true;
}

void SdlAudioEngine::stopStream() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicId_ = 0;
}

int SdlAudioEngine::play2d(const std::string& path, bool loop, float volume) {
  std::string resolved = files_.fullPathForFilename(path);
  if (resolved.empty()) {
    logLine("SdlAudioEngine: sound not found: " + path);
    return -1;
  }
  int id = nextId_++;
  if (!open_) return id;
  if (loop && musicId_ == 0 && stream(resolved, volume, id)) return id;
  Mix_Chunk* c = chunk(resolved);
  if (!c) return -1;
  int channel = channelFor(c);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(channel, c, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= kChannels) {
    logLine(std::string("SdlAudioEngine: cannot play ") + path + ": " + Mix_GetError());
    return -1;
  }
  Mix_Volume(channel, mixerVolume(volume));
  channelIds_[channel] = id;
  channelLoops_[channel] = loop;
  channelChunks_[channel] = c;
  return id;
}

// Looping voices are never cut off for another sound: only the music and
// the like loop, and an effect is short.
int SdlAudioEngine::channelFor(const Mix_Chunk* c) const {
  int voices = 0;
  int oldestVoice = -1;
  int free = -1;
  int oldestEffect = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!Mix_Playing(ch)) {
      if (free < 0) free = ch;
      continue;
    }
    if (channelLoops_[ch]) continue;
    if (oldestEffect < 0 || channelIds_[ch] < channelIds_[oldestEffect]) oldestEffect = ch;
    if (channelChunks_[ch] != c) continue;
    ++voices;
    if (oldestVoice < 0 || channelIds_[ch] < channelIds_[oldestVoice]) oldestVoice = ch;
  }
  if (voices >= kVoicesPerSound) return oldestVoice;
  return free >= 0 ? free : oldestEffect;
}

bool SdlAudioEngine::isPlaying(int id) const {
  if (!open_ || id <= 0) return false;
  if (id == musicId_) return Mix_PlayingMusic() != 0;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelIds_[ch] == id) return Mix_Playing(ch) != 0;
  return false;
}

void SdlAudioEngine::stop(int id) {
  if (!open_ || id <= 0) return;
  if (id == musicId_) {
    stopStream();
    return;
  }
  // Only the channel still holding this id: a finished sound's channel may
  // be playing another sound by now.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (channelIds_[ch] != id) continue;
    Mix_HaltChannel(ch);
    channelIds_[ch] = 0;
  }
}

void SdlAudioEngine::pauseAll() {
  if (!open_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudioEngine::resumeAll() {
  if (!open_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

void SdlAudioEngine::work() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job.done.set_value(decode(job.resolved));
    lock.lock();
  }
}

bool SdlAudioEngine::unqueue(const std::string& resolved) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  auto it = std::find_if(queue_.begin(), queue_.end(),
                         [&](const Job& job) { return job.resolved == resolved; });
  if (it == queue_.end()) return false;
  queue_.erase(it);
  return true;
}

void SdlAudioEngine::stopDecoding() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
    for (Job& job : queue_) job.done.set_value({});
    queue_.clear();
  }
  wake_.notify_all();
  if (decoder_.joinable()) decoder_.join();
}

void SdlAudioEngine::preload(const std::string& path) {
  std::string resolved = files_.fullPathForFilename(path);
  if (resolved.empty()) {
    logLine("SdlAudioEngine: sound not found: " + path);
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: a preloaded sound decodes when it
  // first plays.
#else
  if (!open_ || sounds_.count(resolved)) return;
  Job job{resolved, {}};
  sounds_[resolved].decoding = job.done.get_future();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(job));
  }
  // The thread starts with the first sound asked for. A file that fails to
  // decode leaves SDL's error text in the thread's own storage, which SDL
  // frees by itself only for threads it made: the thread gives it back.
  if (!decoder_.joinable())
    decoder_ = std::thread([this] {
      work();
      SDL_TLSCleanup();
    });
  wake_.notify_one();
#endif
}

void SdlAudioEngine::end() {
  if (!open_) return;
  stopStream();
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  stopDecoding();
  for (auto& [path, sound] : sounds_) {
    Mix_Chunk* c = sound.done               ? sound.chunk
                   : sound.decoding.valid() ? sound.decoding.get().chunk
                                            : nullptr;
    if (c) Mix_FreeChunk(c);
  }
  sounds_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  open_ = false;
}

}  // namespace engine::sdl
