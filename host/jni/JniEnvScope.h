#pragma once

#include <jni.h>

// The calling thread's JNIEnv for the length of one call. A thread the JVM
// does not know yet is attached for the scope and detached again after it, so
// a short-lived worker thread leaves nothing behind in the JVM.
class JniEnvScope {
 public:
  explicit JniEnvScope(JavaVM* vm);
  ~JniEnvScope();
  JniEnvScope(const JniEnvScope&) = delete;
  JniEnvScope& operator=(const JniEnvScope&) = delete;

  // Null when the thread could not be attached.
  JNIEnv* env() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};
