#pragma once

#include <cstdint>

#include "Color.h"

// The parts a monster is built from. Every monster picks one of each; the
// designer spreads the choices so that no two monsters look alike.
enum class BodyShape { Round, Pear, Bean, Tofu, Egg, Mochi, Ghost, Drop, Cloud, Spiky };
enum class Legs { None, Stubby, Sticks };
enum class Arms { None, Nubs, Wings, Fins };
enum class HeadTop {
  None,
  CatEars,
  BunnyEars,
  BearEars,
  Horns,
  Unicorn,
  Antennae,
  Sprout,
  Flame,
  Tuft,
  Crest,
  Mushroom
};
enum class Eyes { Dots, Big, Happy, Cyclops, Three, Angry, Shiny };
enum class Mouth { Smile, Grin, Fang, Beak, Cat, Oh, Teeth };
enum class Tail { None, Pom, Curl, Bolt, Tuft, FishFin, Spikes };
enum class Marking { None, Belly, Spots, Stripes, FacePatch, Heart };
// The hem of a floating body: the ghost's wavy skirt, a jagged one, or a
// wisp that tapers into a curl.
enum class Hem { Wavy, Zigzag, Wisp };

// What makes one monster its own creature beyond the shared parts, picked
// for its name and story: a snout, whiskers, a beard, the eggshell it came
// from, the cushion it rides, a cape, its own little rain cloud, the leaf it
// sits on, the lantern frame round a flame, crackling sparks, duck feet, bee
// bands, a swim ring, a scarf, a big sniffing nose, a ram's curled horns, a body full of stars.
enum Extra : unsigned {
  kMuzzle = 1u << 0,
  kWhiskers = 1u << 1,
  kBeard = 1u << 2,
  kShell = 1u << 3,
  kCushion = 1u << 4,
  kCape = 1u << 5,
  kRainCloud = 1u << 6,
  kLeafSeat = 1u << 7,
  kLantern = 1u << 8,
  kSparks = 1u << 9,
  kWebbedFeet = 1u << 10,
  kBee = 1u << 11,
  kSwimRing = 1u << 12,
  kScarf = 1u << 13,
  kBigNose = 1u << 14,
  kRamHorns = 1u << 15,
  kStarry = 1u << 16,
};

struct MonsterPalette {
  Color body;
  Color belly;
  Color accent;
  Color horn;
  Color outline;
};

struct MonsterGenome {
  int number = 1;
  int rank = 1;
  BodyShape body = BodyShape::Round;
  Legs legs = Legs::Stubby;
  Arms arms = Arms::None;
  HeadTop top = HeadTop::None;
  Eyes eyes = Eyes::Dots;
  Mouth mouth = Mouth::Smile;
  Tail tail = Tail::None;
  Marking marking = Marking::None;
  bool cheeks = false;
  Hem hem = Hem::Wavy;
  unsigned extras = 0;
  // Drifts instead of stepping or hopping (ghosts, riders of a cushion).
  bool floats = false;
  // Narrows the top (positive) or the bottom (negative) of the body.
  double taper = 0;
  // Rank 3 wears a crown when the top of its head is free, else a gem.
  bool crown = false;
  bool gem = false;
  bool sparkles = false;
  double bodyW = 96;
  double bodyH = 92;
  double legH = 14;
  double eyeScale = 1;
  double featureScale = 1;
  // Pixels per design unit; rank 1 is small, rank 3 fills the frame.
  double scale = 1;
  MonsterPalette palette;
  std::uint64_t seed = 0;

  bool has(Extra e) const { return (extras & e) != 0; }
};
