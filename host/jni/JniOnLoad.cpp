#include <jni.h>

#include "jni/JniBridge.h"
#include "jni/JniHostChannel.h"

// Runs when the activity loads our native library: binds the native methods
// of the activity class and keeps the JVM for the host channel.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  JNIEnv* jni = static_cast<JNIEnv*>(env);
  jclass activity = jni->FindClass(JniHostChannel::kDefaultActivityClass);
  if (!activity) {
    jni->ExceptionClear();
    return JNI_ERR;
  }
  bool bound = JniBridge::registerNatives(jni, activity);
  jni->DeleteLocalRef(activity);
  if (!bound) return JNI_ERR;
  JniBridge::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
