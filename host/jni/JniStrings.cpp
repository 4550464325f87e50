/*
 * Both directions pass through a UTF-16 buffer: Utf16 does the coding and JNI only copies the
 * units.
 */
#include "jni/JniStrings.h"

#include "jni/Utf16.h"

// The reinterpret_casts between char16_t and jchar buffers below depend on this.
static_assert(sizeof(jchar) == sizeof(char16_t));

jstring JniStrings::toJava(JNIEnv* env, const std::string& utf8) {
  std::u16string units = Utf16::fromUtf8(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                        static_cast<jsize>(units.size()));
}

std::string JniStrings::fromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16::toUtf8(units);
}
