#pragma once

#include <set>
#include <string>
#include <vector>

class Player;

// A new player's first hour in one scripted run that takes every kind of
// action the game saves: lessons and their step changes, taps on the field,
// a level-up and a development in the tutorial and after it, the rewarded
// movie, a shared picture, a sister app's bonus, dialog choices, the
// background and the return. The run is played once as a player plays it
// (looking before each tap); its script then replays it exactly, and is
// replayed again with the process killed just before each call that changes
// a file. After every kill the save must reopen as it is and equal the save
// as it stood at the edge of some frame of the run that was not killed.
class KillTour {
 public:
  // What a kill left behind, against the run that was not killed.
  struct Outcome {
    bool killed = false;  // the seam killed the run (false: it ran to its end)
    bool opened = false;  // the save reopened as it was, nothing set aside
    bool atAFrameEdge = false;
    std::string why;  // what went wrong, for the failure message
  };

  // Plays the tour in `folder` (its save and pictures go there); false with
  // the reason when a screen did not come as expected.
  bool record(const std::string& folder, std::string& why);
  // The run replayed whole with the kill seam counting: the number of kill
  // points and the saves at every frame edge. False when the replay failed.
  bool measure(std::string& why);
  // The run replayed and killed just before file-changing call `point`
  // (1 to points()), in a folder of its own.
  Outcome killAt(long point) const;

  long points() const { return points_; }
  size_t frameEdges() const { return edges_.size(); }

 private:
  // The script with its folder replaced by `folder`.
  std::string scriptIn(const std::string& folder) const;

  std::string script_;
  std::string folder_;
  long points_ = 0;
  std::set<std::string> edges_;  // every save seen at a frame edge, as dumped
};
