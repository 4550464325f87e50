#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "bridge/HostChannel.h"
#include "common/JniSignature.h"

// Calls static methods of the host activity class through JNI. Any thread may
// call; a thread unknown to the JVM is attached for the call. A method the
// class lacks, arguments that do not fit the signature, or a Java exception
// (pending before the call or thrown by it) give nothing, and the exception is
// cleared so the next call starts clean.
class JniHostChannel : public HostChannel {
 public:
  // The activity class of our Android build (slashes, not dots). A build for
  // another activity hands its own class to the constructor or create().
  static constexpr const char* kDefaultActivityClass = "org/broody/game/AppActivity";

  // Keeps a global reference to activityClass; the caller keeps its own.
  JniHostChannel(JavaVM* vm, JNIEnv* env, jclass activityClass);
  // Looks the class up by name; null when it cannot be found. On Android the
  // lookup must run on a thread that Java started (the class loader of a
  // native thread does not see the app's classes).
  static std::unique_ptr<JniHostChannel> create(
      JavaVM* vm, JNIEnv* env, const std::string& className = kDefaultActivityClass);
  ~JniHostChannel() override;
  JniHostChannel(const JniHostChannel&) = delete;
  JniHostChannel& operator=(const JniHostChannel&) = delete;

  bool callVoid(const std::string& method, const std::string& signature, const Args& args) override;
  std::optional<bool> callBool(const std::string& method, const std::string& signature,
                               const Args& args) override;
  std::optional<float> callFloat(const std::string& method, const std::string& signature,
                                 const Args& args) override;
  std::optional<std::string> callString(const std::string& method, const std::string& signature,
                                        const Args& args) override;

 private:
  using Invoke = std::function<void(JNIEnv*, jmethodID, const jvalue*)>;
  // Finds the method, converts the arguments, runs `invoke` and cleans up;
  // false when any step failed.
  bool call(const std::string& method, const std::string& signature, const Args& args,
            JniSignature::Type result, const Invoke& invoke);

  JavaVM* vm_;
  jclass class_ = nullptr;
};
