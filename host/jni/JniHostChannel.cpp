#include "jni/JniHostChannel.h"

#include <vector>

#include "jni/JniEnvScope.h"
#include "jni/JniStrings.h"

JniHostChannel::JniHostChannel(JavaVM* vm, JNIEnv* env, jclass activityClass) : vm_(vm) {
  if (activityClass) class_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
}

std::unique_ptr<JniHostChannel> JniHostChannel::create(JavaVM* vm, JNIEnv* env,
                                                       const std::string& className) {
  jclass found = env->FindClass(className.c_str());
  if (!found) {
    env->ExceptionClear();
    return nullptr;
  }
  auto channel = std::make_unique<JniHostChannel>(vm, env, found);
  env->DeleteLocalRef(found);
  if (!channel->class_) return nullptr;
  return channel;
}

JniHostChannel::~JniHostChannel() {
  if (!class_) return;
  JniEnvScope scope(vm_);
  if (scope.env()) scope.env()->DeleteGlobalRef(class_);
}

bool JniHostChannel::call(const std::string& method, const std::string& signature, const Args& args,
                          JniSignature::Type result, const Invoke& invoke) {
  std::optional<JniSignature> sig = JniSignature::parse(signature);
  if (!class_ || !sig || sig->result() != result || !sig->accepts(args)) return false;
  JniEnvScope scope(vm_);
  JNIEnv* env = scope.env();
  if (!env) return false;
  // JNI forbids most calls while an exception is pending, and a pending one
  // means something already went wrong on this thread.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return false;
  }
  jmethodID id = env->GetStaticMethodID(class_, method.c_str(), signature.c_str());
  if (!id) {
    env->ExceptionClear();
    return false;
  }
  std::vector<jvalue> values(args.size());
  std::vector<jobject> locals;
  bool ok = true;
  for (size_t i = 0; i < args.size() && ok; ++i) {
    const Arg& a = args[i];
    if (const bool* b = std::get_if<bool>(&a)) {
      values[i].z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (const int* n = std::get_if<int>(&a)) {
      values[i].i = static_cast<jint>(*n);
    } else if (const float* f = std::get_if<float>(&a)) {
      values[i].f = static_cast<jfloat>(*f);
    } else {
      jstring s = JniStrings::toJava(env, std::get<std::string>(a));
      if (s) locals.push_back(s);
      ok = s != nullptr;
      values[i].l = s;
    }
  }
  if (ok) invoke(env, id, values.data());
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    ok = false;
  }
  for (jobject local : locals) env->DeleteLocalRef(local);
  return ok;
}

bool JniHostChannel::callVoid(const std::string& method, const std::string& signature,
                              const Args& args) {
  return call(method, signature, args, JniSignature::Type::Void,
              [this](JNIEnv* env, jmethodID id, const jvalue* values) {
                env->CallStaticVoidMethodA(class_, id, values);
              });
}

std::optional<bool> JniHostChannel::callBool(const std::string& method,
                                             const std::string& signature, const Args& args) {
  jboolean answer = JNI_FALSE;
  bool ok = call(method, signature, args, JniSignature::Type::Boolean,
                 [this, &answer](JNIEnv* env, jmethodID id, const jvalue* values) {
                   answer = env->CallStaticBooleanMethodA(class_, id, values);
                 });
  if (!ok) return std::nullopt;
  return answer != JNI_FALSE;
}

std::optional<float> JniHostChannel::callFloat(const std::string& method,
                                               const std::string& signature, const Args& args) {
  jfloat answer = 0;
  bool ok = call(method, signature, args, JniSignature::Type::Float,
                 [this, &answer](JNIEnv* env, jmethodID id, const jvalue* values) {
                   answer = env->CallStaticFloatMethodA(class_, id, values);
                 });
  if (!ok) return std::nullopt;
  return static_cast<float>(answer);
}

std::optional<std::string> JniHostChannel::callString(const std::string& method,
                                                      const std::string& signature,
                                                      const Args& args) {
  std::string answer;
  bool ok = call(method, signature, args, JniSignature::Type::String,
                 [this, &answer](JNIEnv* env, jmethodID id, const jvalue* values) {
                   jobject text = env->CallStaticObjectMethodA(class_, id, values);
                   if (!env->ExceptionCheck())
                     answer = JniStrings::fromJava(env, static_cast<jstring>(text));
                   if (text) env->DeleteLocalRef(text);
                 });
  if (!ok) return std::nullopt;
  return answer;
}
