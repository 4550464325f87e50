#include "MonsterDesigner.h"

#include <algorithm>
#include <cmath>

#include "MonsterArtist.h"
#include "Rng.h"
#include "Style.h"

namespace {

constexpr int ranks[MonsterDesigner::count] = {
    1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3, 1, 1, 2, 3,
    1, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 2, 3, 1, 2, 2, 3, 1, 2, 2, 3, 1, 2, 2, 3};

constexpr int appearTimes[MonsterDesigner::count] = {
    1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111,
    1111, 1111, 1111, 1100, 11,   1111, 1111, 1001, 110,  1111, 1111, 1010, 101,  1111, 1111,
    1100, 11,   1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1111, 1001,
    110,  1111, 1111, 1010, 101,  1111, 1111, 1100, 11,   1111, 1111, 1001, 110,  1111};

struct ShapeSize {
  double w;
  double h;
};

ShapeSize baseSize(BodyShape s) {
  switch (s) {
    case BodyShape::Round:
      return {96, 92};
    case BodyShape::Pear:
      return {92, 100};
    case BodyShape::Bean:
      return {76, 112};
    case BodyShape::Tofu:
      return {92, 88};
    case BodyShape::Egg:
      return {84, 104};
    case BodyShape::Mochi:
      return {112, 76};
    case BodyShape::Ghost:
      return {86, 106};
    case BodyShape::Drop:
      return {88, 104};
    case BodyShape::Cloud:
      return {106, 86};
    case BodyShape::Spiky:
      return {94, 90};
  }
  return {96, 92};
}

// Monsters that would share a body with their neighbours on the roster get
// proportions and features of their own, chosen for their names: the boxes
// are a tall sprout box, a flat duck, a leaning horned block, a floating
// lantern, a cat riding a cushion and a big-nosed sniffer; the ghosts a
// spotty sheet, a tall proud wisp, a winged one, a squat cat, a jagged
// crackling one and a wide capped one; and so on through the eggs, drops,
// rice cakes and bears.
struct Signature {
  int number;
  double width;
  double height;
  double taper;
  Hem hem;
  unsigned extras;
  // A coat colour of its own (0xRRGGBB), where the hue walk would give it
  // its neighbour's; 0 keeps the walk.
  unsigned coat = 0;
};

constexpr Signature signatures[] = {
    {1, 0.88, 1.16, 0, Hem::Wavy, 0},                     // Sprigbox: a tall box
    {2, 0.84, 1.16, 0, Hem::Wavy, 0},                     // Boopoo: a tall, startled sheet
    {5, 1.12, 0.84, 0.1, Hem::Wavy, kMuzzle},             // Mochibear: a squashed bear
    {8, 0.96, 0.96, 0, Hem::Wavy, kBee},                  // Buzzlet: a bee
    {10, 1, 1, 0, Hem::Wavy, kScarf},                     // Ramble: its scarf
    {11, 1.04, 0.9, 0, Hem::Wavy, kSwimRing},             // Tuftling: off to swim
    {14, 1.16, 0.76, 0, Hem::Wavy, kWebbedFeet},          // Quackcube: a flat duck
    {15, 0.9, 1.14, 0.12, Hem::Wisp, 0},                  // Spookhorn: a tall wisp
    {18, 1.2, 0.8, 0, Hem::Wavy, kCape, 0xE9B35C},        // Blazemochi: toasted, caped
    {22, 1.14, 1.06, 0, Hem::Wavy, kBeard},               // Cumulord: a big bearded old king
    {23, 1, 1, 0, Hem::Wavy, 0, 0xF7B48C},                // Fuzzpear: peach fuzz
    {24, 0.92, 1.02, 0, Hem::Wavy, kShell},               // Hopegg: still in its shell
    {25, 1, 1, 0, Hem::Wavy, kRainCloud},                 // Drizzlebud: its own rain
    {27, 0.92, 1.1, 0.2, Hem::Wavy, 0},                   // Tofucorn: a leaning block
    {28, 0.94, 0.96, 0, Hem::Wavy, 0},                    // Plumeghost: winged
    {29, 0.92, 1.1, 0.08, Hem::Wavy, 0, 0xB98A5E},        // Bristlecub: a brown cub
    {30, 0.9, 1.12, 0, Hem::Wavy, kLantern},              // Torchbox: a lantern
    {31, 1.12, 0.86, 0, Hem::Wavy, kWhiskers, 0xFFF0D8},  // Sunnymew: a white cat
    {34, 1.22, 0.78, 0.16, Hem::Wavy, 0, 0xF6EEE2},       // Hornmochi: a low white cake
    {35, 1, 1, 0, Hem::Wavy, 0, 0xCBCFDC},                // Scruffcloud: a grey scruff
    {37, 1, 1.04, 0, Hem::Wavy, kBeard},                  // Sproutking: a hundred years
    {38, 0.9, 0.86, 0, Hem::Wavy, kLeafSeat},             // Dewdot: on its leaf
    {40, 1, 1, 0, Hem::Wavy, kCape},                      // Plumelord: the royal cape
    {41, 1.06, 0.94, 0, Hem::Wavy, kMuzzle},              // Teddrop: a teddy's snout
    {42, 1, 1, 0, Hem::Wavy, 0, 0xFFE4A0},                // Emberchick: a pale chick
    {43, 1.08, 0.9, 0, Hem::Wavy, kCushion},              // Meowjesty: on its cushion
    {44, 1.2, 0.82, 0, Hem::Zigzag, kSparks, 0xF1DC5A},   // Zapghost: squat and crackling
    {46, 1, 1, 0, Hem::Wavy, 0, 0xF2C14E},                // Hornflap: afternoon gold
    {47, 0.9, 1.24, 0.12, Hem::Wavy, 0},                  // Quiffmochi: a tall cake
    {53, 1.1, 0.92, -0.1, Hem::Wavy, kMuzzle},            // Grumbear: a bear's snout
    {55, 0.9, 1.12, 0, Hem::Wavy, kWhiskers},             // Purrince: a tall bird-cat
    {56, 1.04, 0.92, 0, Hem::Wavy, kBigNose},             // Sniffbox: all nose
    {57, 1.14, 0.84, 0, Hem::Wavy, 0},                    // Shroomghost: wide
    {58, 1, 1, 0, Hem::Wavy, kRamHorns, 0xD8CAB4},        // Thornram: a woolly ram
    {59, 1, 1, 0, Hem::Wavy, kStarry, 0x4A4CA8},          // Astralord: a galaxy
};

bool centreTopTaken(HeadTop t) {
  return t == HeadTop::Unicorn || t == HeadTop::Sprout || t == HeadTop::Flame ||
         t == HeadTop::Tuft || t == HeadTop::Crest || t == HeadTop::Mushroom;
}

}  // namespace

int MonsterDesigner::rankOf(int number) {
  return (number >= 1 && number <= count) ? ranks[number - 1] : 1;
}

int MonsterDesigner::appearTimeOf(int number) {
  return (number >= 1 && number <= count) ? appearTimes[number - 1] : 1111;
}

MonsterGenome MonsterDesigner::design(int n) {
  MonsterGenome g;
  g.number = n;
  g.rank = rankOf(n);
  g.seed = 0x5EED0000ull + static_cast<std::uint64_t>(n) * 7919ull;
  Rng rng(g.seed);

  // Coprime strides walk each part list in a different rhythm, so that
  // neighbouring numbers never share a body, a head and a face.
  g.body = static_cast<BodyShape>((n * 3 + n / 10) % 10);
  g.top = static_cast<HeadTop>((n * 5 + 2) % 12);
  g.eyes = static_cast<Eyes>((n * 3 + n / 7) % 7);
  g.mouth = static_cast<Mouth>((n * 2 + n / 5 + 1) % 7);
  g.tail = static_cast<Tail>((n * 4 + n / 3) % 7);
  g.marking = static_cast<Marking>((n + n / 6) % 6);
  g.arms = static_cast<Arms>((n * 3 + 1 + n / 4) % 4);
  g.cheeks = (n % 3) != 1;

  switch (g.body) {
    case BodyShape::Ghost:
    case BodyShape::Drop:
    case BodyShape::Cloud:
      g.legs = Legs::None;
      break;
    case BodyShape::Mochi:
      g.legs = (n % 2 == 0) ? Legs::None : Legs::Stubby;
      break;
    default:
      g.legs = (n % 3 == 0) ? Legs::Sticks : Legs::Stubby;
      break;
  }
  if (g.mouth == Mouth::Beak && g.legs == Legs::Stubby && n % 2 == 0) {
    g.legs = Legs::Sticks;
  }

  ShapeSize size = baseSize(g.body);
  for (const Signature& s : signatures) {
    if (s.number == n) {
      size = {size.w * s.width, size.h * s.height};
      g.taper = s.taper;
      g.hem = s.hem;
      g.extras = s.extras;
    }
  }
  // The feet of a duck, wings for the feathered ghost, a cat's curly tail,
  // the chick's beak.
  if (g.has(kWebbedFeet)) {
    g.legs = Legs::Sticks;
  }
  if (n == 28) {
    g.arms = Arms::Wings;
  }
  if (g.has(kWhiskers)) {
    g.tail = Tail::Curl;
  }
  if (n == 42 || n == 55) {
    g.mouth = Mouth::Beak;
  }
  // The bird-cat prince walks on a bird's legs; the caped cake, the cloud
  // king and the horned cake rule with little hands, not wings.
  if (n == 55) {
    g.legs = Legs::Sticks;
  }
  if (n == 18 || n == 22 || n == 34) {
    g.arms = Arms::Nubs;
  }
  if (n == 44) {
    g.eyes = Eyes::Angry;
  }
  if (g.has(kCushion) || g.has(kLantern) || g.has(kLeafSeat)) {
    g.legs = Legs::None;
  }
  g.floats = g.body == BodyShape::Ghost || g.has(kCushion) || g.has(kLantern) || g.has(kLeafSeat);
  g.bodyW = size.w * rng.range(0.94, 1.06);
  g.bodyH = size.h * rng.range(0.94, 1.06);
  g.legH = g.legs == Legs::None ? 0 : (g.legs == Legs::Stubby ? 14 : 30);
  // The cushion and the leaf reach below the body, which rides on them.
  if (g.has(kCushion)) {
    g.legH = 17;
  }
  if (g.has(kLeafSeat)) {
    g.legH = g.bodyH * 0.17;
  }

  // Rank shows in size and in finery: rank 2 always has a marking and a
  // tail, rank 3 adds a crown or gem, sparkles and bolder head parts.
  if (g.rank >= 2) {
    if (g.marking == Marking::None) {
      g.marking = Marking::Belly;
    }
    if (g.tail == Tail::None) {
      g.tail = Tail::Pom;
    }
  }
  if (g.rank == 1) {
    g.eyeScale = 1.15;
  }
  if (g.rank == 3) {
    g.featureScale = 1.2;
    g.sparkles = true;
    g.crown = !centreTopTaken(g.top);
    g.gem = !g.crown;
    if (g.arms == Arms::None || g.arms == Arms::Fins) {
      g.arms = Arms::Wings;
    }
  }

  // Colours: a golden-angle walk round the hue circle; monsters of the
  // evening and night wear dusky blues and violets, those of the morning
  // and noon sunny warm colours.
  const int appear = appearTimeOf(n);
  double hue = std::fmod(n * 137.508 + 20, 360.0);
  double sat = rng.range(0.38, 0.66);
  double val = rng.range(0.88, 0.98);
  if (appear == 11 || appear == 101) {
    hue = 225 + std::fmod(n * 23.0, 60.0);
    sat = 0.42;
    val = 0.78;
  } else if (appear == 1100 || appear == 1010) {
    hue = 20 + std::fmod(n * 17.0, 40.0);
    sat = 0.55;
    val = 0.98;
  }
  MonsterPalette& p = g.palette;
  p.body = Color::hsv(hue, sat, val);
  for (const Signature& s : signatures) {
    if (s.number == n && s.coat != 0) {
      p.body = Color::rgb(static_cast<int>(s.coat >> 16), static_cast<int>((s.coat >> 8) & 0xFF),
                          static_cast<int>(s.coat & 0xFF));
    }
  }
  p.belly = p.body.mix(style::cream(), 0.62);
  p.accent = Color::hsv(hue + 150 + rng.range(-40, 40), 0.62, 0.96);
  p.horn = g.rank == 3 ? style::gold() : Color::rgb(255, 244, 214);
  p.outline = p.body.darker(0.62).mix(style::ink(), 0.55);

  // Rank 3 fills the frame; the lower ranks are smaller versions of
  // that fit, so rank shows in size on the field.
  const double rankScale = g.rank == 1 ? 0.66 : (g.rank == 2 ? 0.82 : 1.0);
  g.scale = rankScale * MonsterArtist::fitScale(g);
  return g;
}
