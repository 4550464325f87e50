/*
 * Forwards calls arriving from Java to the callbacks object set at the moment, and keeps the JVM
 * pointer for later use. Both pointers are process-wide atomics, since Java may call on one thread
 * while another sets them. Each native method loads the callbacks pointer once, so the object it
 * tests is the one it calls. The object is not owned here and must outlive a call already under
 * way.
 */
#include "jni/JniBridge.h"

#include <atomic>

#include "jni/JniStrings.h"

namespace {

std::atomic<NativeCallbacks*> gCallbacks{nullptr};
std::atomic<JavaVM*> gJavaVM{nullptr};

}  // namespace

extern "C" {

// The JVM finds an exported function by this exact name, built from package, class and method, so
// a rename on either side must be made on both.
JNIEXPORT void JNICALL Java_org_broody_game_AppActivity_processRemoteConfig(JNIEnv* env, jclass,
                                                                            jint type,
                                                                            jstring value) {
  std::string text = JniStrings::fromJava(env, value);
  if (NativeCallbacks* c = gCallbacks.load()) c->processRemoteConfig(static_cast<int>(type), text);
}

JNIEXPORT void JNICALL Java_org_broody_game_AppActivity_finishMovieAd(JNIEnv*, jclass) {
  if (NativeCallbacks* c = gCallbacks.load()) c->finishMovieAd();
}

JNIEXPORT void JNICALL Java_org_broody_game_AppActivity_interstitialAdShown(JNIEnv*, jclass) {
  if (NativeCallbacks* c = gCallbacks.load()) c->interstitialAdShown();
}

}  // extern "C"

void JniBridge::setCallbacks(NativeCallbacks* callbacks) {
  gCallbacks.store(callbacks);
}

bool JniBridge::registerNatives(JNIEnv* env, jclass activityClass) {
  // JNINativeMethod takes non-const names in older headers.
  static char processName[] = "processRemoteConfig";
  // An int and a String in, nothing out; this has to match both the Java declaration and the
  // function's parameters.
  static char processSig[] = "(ILjava/lang/String;)V";
  static char finishName[] = "finishMovieAd";
  static char interstitialName[] = "interstitialAdShown";
  static char noArgsSig[] = "()V";
  const JNINativeMethod methods[] = {
      {processName, processSig,
       reinterpret_cast<void*>(&Java_org_broody_game_AppActivity_processRemoteConfig)},
      {finishName, noArgsSig,
       reinterpret_cast<void*>(&Java_org_broody_game_AppActivity_finishMovieAd)},
      {interstitialName, noArgsSig,
       reinterpret_cast<void*>(&Java_org_broody_game_AppActivity_interstitialAdShown)},
  };
  // The 3 is the length of methods and must change with it. A failure leaves a Java exception
  // pending, which is cleared so the caller can go on using env.
  if (env->RegisterNatives(activityClass, methods, 3) != JNI_OK) {
    env->ExceptionClear();
    return false;
  }
  return true;
}

void JniBridge::setJavaVM(JavaVM* vm) {
  gJavaVM.store(vm);
}

JavaVM* JniBridge::javaVM() {
  return gJavaVM.load();
}
