#pragma once

// The guided game's steps and the kinds of its dialogs. The step is the saved
// "tutorial" value: a new game starts at kWelcome, and kEnd or more means the
// tutorial is over. The field and the three perfume screens each read the
// step when built and keep their own copy; the closing pages after
// kSetNewPerfume are held in the field's copy only, so a restart there begins
// them again.
namespace tutorial {

enum Step : int {
  kWelcome = 0,
  // The second lesson opens and saves kBreak at once.
  kHowToBreak = 100,
  kBreak = 200,
  // No visitor comes; the first puff that ends leaves an egg.
  kFirstEgg = 300,
  // No visitor comes; every puff leaves a coin until the field is empty.
  kCollect = 400,
  kSetPerfume = 500,
  kPerfumeSet = 600,
  // The sixth lesson opens and saves kBreakAgain at once.
  kHowToBreakAgain = 700,
  kBreakAgain = 800,
  kSecondEgg = 900,
  kCollectAgain = 1000,
  kLevelUp = 1100,
  kBackToList = 1200,
  kDevelop = 1300,
  kSetNewPerfume = 1330,
  kClosing2 = 1375,
  kClosing3 = 1380,
  kClosing4 = 1385,
  kClosing5 = 1390,
  kEnd = 1500,
};

// A dialog's kind tells its screen what closing it means. A lesson page is
// known by the step it teaches (the last closing pages by their own step);
// every hint for a button the step does not allow yet is one kind.
enum Dialog : int {
  kWelcomePage = 0,
  kBreakPage = 200,
  kEggPage = 300,
  kChangePerfumePage = 500,
  kPerfumeSetPage = 600,
  kBreakAgainPage = 800,
  kDevelopPerfumePage = 1100,
  kLevelUpPage = 1100,
  kDevelopPage = 1300,
  kClosingPage1 = 1370,
  kClosingPage2 = 1375,
  kClosingPage3 = 1380,
  kClosingPage4 = 1385,
  kClosingPage5 = 1390,
  kHint = 9999,
};

}  // namespace tutorial
