/*
 * Resolves the host's method ids at construction, then serves each call by converting the
 * arguments to jvalues, running the Java method and converting its result back. An empty optional
 * means the call gave nothing, whatever the cause. run only notices an exception, while invoke
 * clears it, so run must be called through invoke.
 */
#include "jni/JniHostChannel.h"

#include <vector>

#include "jni/JniEnvScope.h"
#include "jni/JniStrings.h"

JniHostChannel::JniHostChannel(JavaVM* vm, JNIEnv* env, jclass activityClass) : vm_(vm) {
  if (!activityClass) return;
  // A local reference ends when the native call returns. The global one lasts, and it also keeps
  // the class loaded, without which the method ids would become invalid.
  class_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
  if (!class_) return;
  // A lookup with an exception pending is not allowed; one left from before
  // has nothing to do with the channel.
  env->ExceptionClear();
  for (const HostMethods::Row& row : HostMethods::kTable) {
    const std::string name(row.name);
    const std::string signature(row.signature.text());
    jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature.c_str());
    // A missing method throws NoSuchMethodError.
    if (!id) env->ExceptionClear();
    // A null id is stored too; invoke and has read it as "the class lacks this method".
    ids_[HostMethods::index(row.method)] = id;
  }
}

std::unique_ptr<JniHostChannel> JniHostChannel::create(JavaVM* vm, JNIEnv* env,
                                                       const std::string& className) {
  jclass found = env->FindClass(className.c_str());
  if (!found) {
    env->ExceptionClear();
    return nullptr;
  }
  // The constructor takes its own global reference, so the local one can go right after.
  auto channel = std::make_unique<JniHostChannel>(vm, env, found);
  env->DeleteLocalRef(found);
  if (!channel->class_) return nullptr;
  return channel;
}

JniHostChannel::~JniHostChannel() {
  if (!class_) return;
  // The channel may be destroyed on a thread other than the one that made it, so the JNIEnv is
  // fetched anew.
  JniEnvScope scope(vm_);
  if (scope.env()) scope.env()->DeleteGlobalRef(class_);
}

std::optional<HostChannel::Answer> JniHostChannel::invoke(HostMethod method, const Args& args) {
  jmethodID id = ids_[HostMethods::index(method)];
  // Tested before the scope, so a missing method costs no thread attachment.
  if (!id) return std::nullopt;
  JniEnvScope scope(vm_);
  JNIEnv* env = scope.env();
  if (!env) return std::nullopt;
  // JNI forbids most calls while an exception is pending, and a pending one
  // means something already went wrong on this thread.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return std::nullopt;
  }
  std::vector<jvalue> values(args.size());
  // On a thread that was attached before, local references would pile up until it returns to Java,
  // so the strings made here are noted and deleted below.
  std::vector<jobject> locals;
  bool converted = true;
  // Stops at the first string that cannot be converted; the method is then not called at all.
  for (size_t i = 0; i < args.size() && converted; ++i) {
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
      converted = s != nullptr;
      values[i].l = s;
    }
  }
  std::optional<Answer> answer;
  if (converted) answer = run(env, id, HostMethods::row(method).signature.result(), values.data());
  // Catches an exception from a failed conversion as well as one that run left pending.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    answer.reset();
  }
  for (jobject local : locals) env->DeleteLocalRef(local);
  return answer;
}

std::optional<HostChannel::Answer> JniHostChannel::run(JNIEnv* env, jmethodID id,
                                                       HostSignature::Type result,
                                                       const jvalue* values) {
  std::optional<Answer> answer;
  switch (result) {
    case HostSignature::Type::Void:
      env->CallStaticVoidMethodA(class_, id, values);
      // An Answer without a value still says that the method ran, unlike nullopt.
      answer = Answer{};
      break;
    case HostSignature::Type::Boolean:
      answer = Answer{env->CallStaticBooleanMethodA(class_, id, values) != JNI_FALSE};
      break;
    case HostSignature::Type::Float:
      answer = Answer{static_cast<float>(env->CallStaticFloatMethodA(class_, id, values))};
      break;
    case HostSignature::Type::String: {
      jobject text = env->CallStaticObjectMethodA(class_, id, values);
      // With an exception pending the string must not be read, as most JNI calls are forbidden
      // then.
      if (!env->ExceptionCheck())
        answer = Answer{JniStrings::fromJava(env, static_cast<jstring>(text))};
      if (text) env->DeleteLocalRef(text);
      break;
    }
    case HostSignature::Type::Int:
      // No host method answers a number of this type (the table refuses it).
      break;
  }
  // A Java method that throws still yields some return value, so an answer set above is dropped
  // here.
  if (env->ExceptionCheck()) return std::nullopt;
  return answer;
}
