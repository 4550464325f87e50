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
};
