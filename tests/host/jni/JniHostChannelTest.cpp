#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "jni/JniBridge.h"
#include "jni/JniHostChannel.h"
#include "jni/JniStrings.h"
#include "support/HostAnswers.h"
#include "support/RecordingCallbacks.h"

// Declared here so that the environment can call it by hand; the JVM calls it by itself only for a
// library that Java code loads.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// One JVM for the whole program: a process can start only one. It loads the
// stand-in activity compiled from tests/host/java and binds its native
// methods the way the Android library does when it is loaded.
class JvmEnvironment : public ::testing::Environment {
 public:
  static JavaVM* vm;
  static JNIEnv* env;
  static jint onLoadResult;

  void SetUp() override {
    // The option holds a pointer into this string, so it has to outlive JNI_CreateJavaVM.
    std::string classPath = std::string("-Djava.class.path=") + BROODY_JAVA_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {const_cast<char*>("-Xmx64m"), nullptr},
                              {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // An option this JVM does not know makes its creation fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    void* e = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, &e, &args), JNI_OK);
    env = static_cast<JNIEnv*>(e);
    onLoadResult = JNI_OnLoad(vm, nullptr);
  }

  void TearDown() override {
    // vm is still null when the JVM could not be created.
    if (vm) vm->DestroyJavaVM();
    vm = nullptr;
  }
};

JavaVM* JvmEnvironment::vm = nullptr;
JNIEnv* JvmEnvironment::env = nullptr;
jint JvmEnvironment::onLoadResult = JNI_ERR;

// Initialising this variable registers the environment before main runs the tests. GoogleTest
// takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

using testing_support::flag;
using testing_support::number;
using testing_support::ran;
using testing_support::RecordingCallbacks;
using testing_support::text;

class JniHostChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test goes on with a null JVM or channel.
    ASSERT_NE(JvmEnvironment::vm, nullptr);
    channel = JniHostChannel::create(JvmEnvironment::vm, JvmEnvironment::env);
    ASSERT_NE(channel, nullptr);
    JniBridge::setCallbacks(&callbacks);
  }
  // The bridge holds a pointer to a member of this fixture, so it is cleared before the fixture is
  // destroyed.
  void TearDown() override { JniBridge::setCallbacks(nullptr); }

  // What the stand-in's last recording method was given: a method of the
  // stand-in only, so asked through JNI directly.
  std::string lastCall() {
    JNIEnv* env = JvmEnvironment::env;
    jclass activity = env->FindClass(JniHostChannel::kDefaultActivityClass);
    jmethodID id = env->GetStaticMethodID(activity, "lastCall", "()Ljava/lang/String;");
    auto given = static_cast<jstring>(env->CallStaticObjectMethod(activity, id));
    std::string out = JniStrings::fromJava(env, given);
    // The test thread never returns to Java, which is what would otherwise free local references,
    // so they are released by hand.
    env->DeleteLocalRef(given);
    env->DeleteLocalRef(activity);
    return out;
  }

  std::unique_ptr<JniHostChannel> channel;
  RecordingCallbacks callbacks;
};

// A character outside the basic plane: four bytes in UTF-8 but a surrogate pair in Java. JNI's own
// modified UTF-8 would spell it in six bytes, so it reveals a conversion that takes that route.
const std::string kSmile = "\xF0\x9F\x98\x80";

TEST_F(JniHostChannelTest, LoadingTheLibraryBindsTheNativeMethodsAndKeepsTheJvm) {
  EXPECT_EQ(JvmEnvironment::onLoadResult, JNI_VERSION_1_6);
  EXPECT_EQ(JniBridge::javaVM(), JvmEnvironment::vm);
}

TEST_F(JniHostChannelTest, EachResultTypeComesBackFromTheHost) {
  EXPECT_EQ(flag(channel->call(HostMethod::isRectangleAdShown, {})), true);
  EXPECT_EQ(number(channel->call(HostMethod::getFooterAdHeight, {})), 112.5f);
  EXPECT_EQ(text(channel->call(HostMethod::getUserCountry, {})), "JP");
}

TEST_F(JniHostChannelTest, ArgumentsArriveAsJavaValuesWithRealCharacters) {
  ASSERT_TRUE(ran(channel->call(HostMethod::scheduleLocalNotification,
                                {std::string("またね ") + kSmile, 259200.0f, false, 1, 3})));
  // Three kana, a space and the smiley make 5 code points; counted in UTF-16 units they would be
  // 6.
  EXPECT_EQ(lastCall(),
            "scheduleLocalNotification またね " + kSmile + " (5 code points) 259200.0 false 1 3");

  ASSERT_TRUE(ran(channel->call(HostMethod::setConsentForGDPR, {true})));
  EXPECT_EQ(lastCall(), "setConsentForGDPR true");

  EXPECT_EQ(text(channel->call(HostMethod::savePicture, {"/tmp/p" + kSmile + ".png"})),
            "/tmp/p" + kSmile + ".png.saved");
}

TEST_F(JniHostChannelTest, AMissingMethodOrAMismatchedCallAnswersNothing) {
  EXPECT_FALSE(channel->has(HostMethod::getScaleFactor));
  EXPECT_EQ(channel->call(HostMethod::getScaleFactor, {}), std::nullopt);
  // The name exists, with another signature.
  EXPECT_FALSE(channel->has(HostMethod::canShowRewardAd));
  EXPECT_EQ(channel->call(HostMethod::canShowRewardAd, {}), std::nullopt);
  // Arguments that do not fit the signature never reach Java.
  EXPECT_EQ(channel->call(HostMethod::toWebsite, {7}), std::nullopt);
  EXPECT_EQ(channel->call(HostMethod::toWebsite, {}), std::nullopt);
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
  // And nothing is left behind for the next call.
  ASSERT_TRUE(ran(channel->call(HostMethod::toWebsite, {std::string("https://a.example/")})));
  EXPECT_EQ(lastCall(), "toWebsite https://a.example/");
}

// The JNI function table of this thread is swapped for one that counts the
// method lookups: making the channel looks each host method up, calls look
// nothing up.
TEST_F(JniHostChannelTest, MethodIdsAreLookedUpOnceWhenTheChannelIsMade) {
  using Lookup = jmethodID(JNICALL*)(JNIEnv*, jclass, const char*, const char*);
  // Static because a lambda can become a plain function pointer only if it captures nothing, so it
  // has to reach these two without a capture.
  static Lookup original = nullptr;
  static int lookups = 0;
  JNIEnv* env = JvmEnvironment::env;
  const JNINativeInterface_* kept = env->functions;
  JNINativeInterface_ counting = *kept;
  original = counting.GetStaticMethodID;
  // The count outlives a run of the test, so it is reset in case the test is repeated in one
  // process.
  lookups = 0;
  counting.GetStaticMethodID = [](JNIEnv* e, jclass c, const char* name,
                                  const char* signature) -> jmethodID {
    ++lookups;
    return original(e, c, name, signature);
  };
  env->functions = &counting;
  std::unique_ptr<JniHostChannel> made = JniHostChannel::create(JvmEnvironment::vm, env);
  int atCreation = lookups;
  for (int i = 0; i < 3; ++i) {
    made->call(HostMethod::isRectangleAdShown, {});
    made->call(HostMethod::getUserCountry, {});
    made->call(HostMethod::getScaleFactor, {});
  }
  int afterCalls = lookups;
  // The real table goes back before the first assertion, since ASSERT_NE may return early and
  // leave env pointing at a dead local table.
  env->functions = kept;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(atCreation, static_cast<int>(HostMethods::kCount));
  EXPECT_EQ(afterCalls, atCreation);
  EXPECT_EQ(text(made->call(HostMethod::getUserCountry, {})), "JP");
}

TEST_F(JniHostChannelTest, AThrowingMethodAnswersNothingAndItsExceptionIsCleared) {
  EXPECT_EQ(channel->call(HostMethod::getDeviceName, {}), std::nullopt);
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
  EXPECT_EQ(channel->call(HostMethod::hideFooterAd, {}), std::nullopt);
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
  EXPECT_EQ(text(channel->call(HostMethod::getUserCountry, {})), "JP");
}

TEST_F(JniHostChannelTest, AnExceptionPendingBeforeTheCallIsClearedAndTheCallAnswersNothing) {
  JNIEnv* env = JvmEnvironment::env;
  jclass error = env->FindClass("java/lang/IllegalStateException");
  ASSERT_NE(error, nullptr);
  env->ThrowNew(error, "left over");
  // Releasing a local reference is among the few JNI calls allowed while an exception is pending.
  env->DeleteLocalRef(error);
  // The old exception costs this one call its answer; the same call works again below.
  EXPECT_EQ(channel->call(HostMethod::isRectangleAdShown, {}), std::nullopt);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(flag(channel->call(HostMethod::isRectangleAdShown, {})), true);
}

TEST_F(JniHostChannelTest, ALoneSurrogateFromJavaBecomesAReplacementCharacter) {
  // The three bytes are U+FFFD in UTF-8, put where the unpaired surrogate stood between x and y.
  EXPECT_EQ(text(channel->call(HostMethod::getOsVersionStr, {})), "x\xEF\xBF\xBDy");
}

TEST_F(JniHostChannelTest, TheHostsCallbacksReachTheGameAsUtf8) {
  ASSERT_TRUE(ran(channel->call(HostMethod::getRemoteConfig, {})));
  // The entries are checked right after the call, so the host must deliver them before
  // getRemoteConfig returns.
  ASSERT_EQ(callbacks.remoteConfig.size(), 2u);
  EXPECT_EQ(callbacks.remoteConfig[0], std::make_pair(0, std::string("1.2.3")));
  EXPECT_EQ(callbacks.remoteConfig[1].first, 2);
  EXPECT_EQ(callbacks.remoteConfig[1].second, "app " + kSmile + " name");
  // "app " is 4 bytes, the smiley 4 and " name" 5; modified UTF-8 would have made it 15.
  EXPECT_EQ(callbacks.remoteConfig[1].second.size(), 13u);

  ASSERT_TRUE(ran(channel->call(HostMethod::showRewardAd, {})));
  ASSERT_TRUE(ran(channel->call(HostMethod::showInterstitialAd, {})));
  EXPECT_EQ(callbacks.movies, 1);
  EXPECT_EQ(callbacks.interstitials, 1);
}

TEST_F(JniHostChannelTest, CallbacksWithNoGameInstalledAreDropped) {
  JniBridge::setCallbacks(nullptr);
  EXPECT_TRUE(ran(channel->call(HostMethod::getRemoteConfig, {})));
  EXPECT_TRUE(ran(channel->call(HostMethod::showRewardAd, {})));
  EXPECT_TRUE(callbacks.remoteConfig.empty());
  EXPECT_EQ(callbacks.movies, 0);
}

TEST_F(JniHostChannelTest, AThreadUnknownToTheJvmIsAttachedForTheCallOnly) {
  std::optional<std::string> country;
  // Starts as JNI_OK so that the final check can pass only if GetEnv really reported the thread as
  // detached.
  jint afterwards = JNI_OK;
  std::thread worker([&] {
    country = text(channel->call(HostMethod::getUserCountry, {}));
    void* env = nullptr;
    afterwards = JvmEnvironment::vm->GetEnv(&env, JNI_VERSION_1_6);
  });
  worker.join();
  EXPECT_EQ(country, "JP");
  EXPECT_EQ(afterwards, JNI_EDETACHED);
}

TEST_F(JniHostChannelTest, AnUnknownActivityClassGivesNoChannel) {
  EXPECT_EQ(
      JniHostChannel::create(JvmEnvironment::vm, JvmEnvironment::env, "org/broody/game/Nowhere"),
      nullptr);
  // A failed class lookup leaves a Java exception pending, which create has to clear before it
  // returns null.
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
}

}  // namespace
