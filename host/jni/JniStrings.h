#pragma once

#include <jni.h>

#include <string>

// Java strings to and from standard UTF-8, by way of their UTF-16 characters.
class JniStrings {
 public:
  // A new local reference; null (with the exception left pending) when the
  // JVM is out of memory.
  static jstring toJava(JNIEnv* env, const std::string& utf8);
  // A null reference gives the empty text.
  static std::string fromJava(JNIEnv* env, jstring text);
};
