package org.broody.game;

// A stand-in for the host activity: some host methods, some missing, one with
// the right name and another signature, one that throws, and the three native
// methods it calls back into the game with.
public class AppActivity {
  private static String lastCall = "";

  public static native void processRemoteConfig(int type, String value);

  public static native void finishMovieAd();

  public static native void interstitialAdShown();

  // What the last recording method was given, as Java sees it.
  public static String lastCall() {
    return lastCall;
  }

  public static boolean isRectangleAdShown() {
    return true;
  }

  public static float getFooterAdHeight() {
    return 112.5f;
  }

  // The game asks for a boolean.
  public static int canShowRewardAd() {
    return 1;
  }

  public static String getUserCountry() {
    return "JP";
  }

  public static void setConsentForGDPR(boolean given) {
    lastCall = "setConsentForGDPR " + given;
  }

  public static void toWebsite(String url) {
    lastCall = "toWebsite " + url;
  }

  // The text's length in code points tells whether it arrived as real
  // characters rather than as halves of a modified-UTF-8 pair.
  public static void scheduleLocalNotification(
      String text, float delay, boolean flag, int kind, int id) {
    lastCall = "scheduleLocalNotification " + text + " (" + text.codePointCount(0, text.length())
        + " code points) " + delay + " " + flag + " " + kind + " " + id;
  }

  public static String savePicture(String path) {
    return path + ".saved";
  }

  public static String getOsVersionStr() {
    return "x\uD800y";
  }

  public static String getDeviceName() {
    throw new IllegalStateException("no device here");
  }

  public static void hideFooterAd() {
    throw new IllegalStateException("no footer here");
  }

  public static void getRemoteConfig() {
    processRemoteConfig(0, "1.2.3");
    processRemoteConfig(2, "app \uD83D\uDE00 name");
  }

  public static void showRewardAd() {
    finishMovieAd();
  }

  public static void showInterstitialAd() {
    interstitialAdShown();
  }
}
