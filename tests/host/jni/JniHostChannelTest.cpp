#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "jni/JniBridge.h"
#include "jni/JniHostChannel.h"
#include "support/RecordingCallbacks.h"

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
    std::string classPath = std::string("-Djava.class.path=") + BROODY_JAVA_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {const_cast<char*>("-Xmx64m"), nullptr},
                              {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* e = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, &e, &args), JNI_OK);
    env = static_cast<JNIEnv*>(e);
    onLoadResult = JNI_OnLoad(vm, nullptr);
  }

  void TearDown() override {
    if (vm) vm->DestroyJavaVM();
    vm = nullptr;
  }
};

JavaVM* JvmEnvironment::vm = nullptr;
JNIEnv* JvmEnvironment::env = nullptr;
jint JvmEnvironment::onLoadResult = JNI_ERR;

[[maybe_unused]] ::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

using testing_support::RecordingCallbacks;

class JniHostChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(JvmEnvironment::vm, nullptr);
    channel = JniHostChannel::create(JvmEnvironment::vm, JvmEnvironment::env);
    ASSERT_NE(channel, nullptr);
    JniBridge::setCallbacks(&callbacks);
  }
  void TearDown() override { JniBridge::setCallbacks(nullptr); }

  std::string lastCall() {
    return channel->callString("lastCall", "()Ljava/lang/String;", {}).value_or("?");
  }

  std::unique_ptr<JniHostChannel> channel;
  RecordingCallbacks callbacks;
};

const std::string kSmile = "\xF0\x9F\x98\x80";

TEST_F(JniHostChannelTest, LoadingTheLibraryBindsTheNativeMethodsAndKeepsTheJvm) {
  EXPECT_EQ(JvmEnvironment::onLoadResult, JNI_VERSION_1_6);
  EXPECT_EQ(JniBridge::javaVM(), JvmEnvironment::vm);
}

TEST_F(JniHostChannelTest, EachResultTypeComesBackFromTheHost) {
  EXPECT_EQ(channel->callBool("isRectangleAdShown", "()Z", {}), true);
  EXPECT_EQ(channel->callFloat("getFooterAdHeight", "()F", {}), 112.5f);
  EXPECT_EQ(channel->callString("getUserCountry", "()Ljava/lang/String;", {}), "JP");
}

TEST_F(JniHostChannelTest, ArgumentsArriveAsJavaValuesWithRealCharacters) {
  ASSERT_TRUE(channel->callVoid("scheduleLocalNotification", "(Ljava/lang/String;FZII)V",
                                {std::string("またね ") + kSmile, 259200.0f, false, 1, 3}));
  EXPECT_EQ(lastCall(),
            "scheduleLocalNotification またね " + kSmile + " (5 code points) 259200.0 false 1 3");

  ASSERT_TRUE(channel->callVoid("setConsentForGDPR", "(Z)V", {true}));
  EXPECT_EQ(lastCall(), "setConsentForGDPR true");

  EXPECT_EQ(channel->callString("savePicture", "(Ljava/lang/String;)Ljava/lang/String;",
                                {"/tmp/p" + kSmile + ".png"}),
            "/tmp/p" + kSmile + ".png.saved");
}

TEST_F(JniHostChannelTest, AMissingMethodOrAMismatchedCallAnswersNothing) {
  EXPECT_EQ(channel->callBool("canShowRewardAd", "()Z", {}), std::nullopt);
  EXPECT_EQ(channel->callFloat("getScaleFactor", "()F", {}), std::nullopt);
  // The name exists, with another signature.
  EXPECT_FALSE(channel->callVoid("toWebsite", "(I)V", {7}));
  EXPECT_EQ(channel->callBool("getUserCountry", "()Z", {}), std::nullopt);
  // Arguments that do not fit the signature never reach Java.
  EXPECT_FALSE(channel->callVoid("toWebsite", "(Ljava/lang/String;)V", {7}));
  EXPECT_FALSE(channel->callVoid("toWebsite", "(Ljava/lang/String;)V", {}));
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
  // And nothing is left behind for the next call.
  ASSERT_TRUE(
      channel->callVoid("toWebsite", "(Ljava/lang/String;)V", {std::string("https://a.example/")}));
  EXPECT_EQ(lastCall(), "toWebsite https://a.example/");
}

TEST_F(JniHostChannelTest, AThrowingMethodAnswersNothingAndItsExceptionIsCleared) {
  EXPECT_EQ(channel->callString("getDeviceName", "()Ljava/lang/String;", {}), std::nullopt);
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
  EXPECT_FALSE(channel->callVoid("hideFooterAd", "()V", {}));
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
  EXPECT_EQ(channel->callString("getUserCountry", "()Ljava/lang/String;", {}), "JP");
}

TEST_F(JniHostChannelTest, AnExceptionPendingBeforeTheCallIsClearedAndTheCallAnswersNothing) {
  JNIEnv* env = JvmEnvironment::env;
  jclass error = env->FindClass("java/lang/IllegalStateException");
  ASSERT_NE(error, nullptr);
  env->ThrowNew(error, "left over");
  env->DeleteLocalRef(error);
  EXPECT_EQ(channel->callBool("isRectangleAdShown", "()Z", {}), std::nullopt);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(channel->callBool("isRectangleAdShown", "()Z", {}), true);
}

TEST_F(JniHostChannelTest, ALoneSurrogateFromJavaBecomesAReplacementCharacter) {
  EXPECT_EQ(channel->callString("getOsVersionStr", "()Ljava/lang/String;", {}), "x\xEF\xBF\xBDy");
}

TEST_F(JniHostChannelTest, TheHostsCallbacksReachTheGameAsUtf8) {
  ASSERT_TRUE(channel->callVoid("getRemoteConfig", "()V", {}));
  ASSERT_EQ(callbacks.remoteConfig.size(), 2u);
  EXPECT_EQ(callbacks.remoteConfig[0], std::make_pair(0, std::string("1.2.3")));
  EXPECT_EQ(callbacks.remoteConfig[1].first, 2);
  EXPECT_EQ(callbacks.remoteConfig[1].second, "app " + kSmile + " name");
  EXPECT_EQ(callbacks.remoteConfig[1].second.size(), 13u);

  ASSERT_TRUE(channel->callVoid("showRewardAd", "()V", {}));
  ASSERT_TRUE(channel->callVoid("showInterstitialAd", "()V", {}));
  EXPECT_EQ(callbacks.movies, 1);
  EXPECT_EQ(callbacks.interstitials, 1);
}

TEST_F(JniHostChannelTest, CallbacksWithNoGameInstalledAreDropped) {
  JniBridge::setCallbacks(nullptr);
  EXPECT_TRUE(channel->callVoid("getRemoteConfig", "()V", {}));
  EXPECT_TRUE(channel->callVoid("showRewardAd", "()V", {}));
  EXPECT_TRUE(callbacks.remoteConfig.empty());
  EXPECT_EQ(callbacks.movies, 0);
}

TEST_F(JniHostChannelTest, AThreadUnknownToTheJvmIsAttachedForTheCallOnly) {
  std::optional<std::string> country;
  jint afterwards = JNI_OK;
  std::thread worker([&] {
    country = channel->callString("getUserCountry", "()Ljava/lang/String;", {});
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
  EXPECT_FALSE(JvmEnvironment::env->ExceptionCheck());
}

}  // namespace
