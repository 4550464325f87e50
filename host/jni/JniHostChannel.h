#pragma once

#include <jni.h>

#include <array>
#include <memory>
#include <string>

#include "bridge/HostChannel.h"
#include "bridge/HostMethods.h"

// Calls static methods of the host activity class through JNI. Every host
// method's id is looked up once, when the channel is made, and reused for
// every call. Any thread may call; a thread unknown to the JVM is attached
// for the call. A method the class lacks (or has with another signature) or a
// Java exception (pending before the call or thrown by it) give nothing, and
// the exception is cleared so the next call starts clean.
class JniHostChannel : public HostChannel {
 public:
  // The activity class of our Android build (slashes, not dots). A build for
  // another activity hands its own class to the constructor or create().
  static constexpr const char* kDefaultActivityClass = "org/broody/game/AppActivity";

  // Keeps a global reference to activityClass (the caller keeps its own)
  // and looks up the host methods on env's thread.
  JniHostChannel(JavaVM* vm, JNIEnv* env, jclass activityClass);
  // Looks the class up by name; null when it cannot be found. On Android the
  // lookup must run on a thread that Java started (the class loader of a
  // native thread does not see the app's classes).
  static std::unique_ptr<JniHostChannel> create(
      JavaVM* vm, JNIEnv* env, const std::string& className = kDefaultActivityClass);
  ~JniHostChannel() override;
  JniHostChannel(const JniHostChannel&) = delete;
  JniHostChannel& operator=(const JniHostChannel&) = delete;

  // Whether the activity class has the method with its signature.
  bool has(HostMethod method) const { return ids_[HostMethods::index(method)] != nullptr; }

 protected:
  std::optional<Answer> invoke(HostMethod method, const Args& args) override;

 private:
  // Runs the method with the converted arguments; nullopt when it threw.
  std::optional<Answer> run(JNIEnv* env, jmethodID id, HostSignature::Type result,
                            const jvalue* values);

  JavaVM* vm_;
  jclass class_ = nullptr;
  // Null for a method the class lacks.
  std::array<jmethodID, HostMethods::kCount> ids_{};
};
