/*
 * Finds or creates the thread's JNIEnv; attached_ is set only when this scope did the attaching,
 * so an inner scope never detaches an outer one's thread.
 */
#include "jni/JniEnvScope.h"

JniEnvScope::JniEnvScope(JavaVM* vm) : vm_(vm) {
  if (!vm_) return;
  void* env = nullptr;
  jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
  } else if (state == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
    attached_ = true;
  }
}

JniEnvScope::~JniEnvScope() {
  if (attached_) vm_->DetachCurrentThread();
}
