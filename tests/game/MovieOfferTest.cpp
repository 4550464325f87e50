// The movie offer on its own: when it is offered, and where it slides.
#include "FieldTestBase.h"
#include "scenes/field/MovieOffer.h"

namespace {

using State = MovieOffer::State;

// What the player did before the once-a-second upkeep, and what it found.
enum class Did { kNothing, kWatched, kClosed };

struct Upkeep {
  State before;
  Did did;
  bool offer;
  State after;
};

TEST(MovieOfferTest, IsOfferedWhileTheFieldWaitsUntilClosed) {
  const Upkeep cases[] = {
      {State::kOff, Did::kNothing, true, State::kOffered},
      {State::kOff, Did::kNothing, false, State::kOff},
      {State::kOffered, Did::kNothing, false, State::kOff},
      {State::kOffered, Did::kNothing, true, State::kOffered},
      // Watching takes it away only until the next upkeep that finds room.
      {State::kOffered, Did::kWatched, true, State::kOffered},
      {State::kOffered, Did::kWatched, false, State::kOff},
      // Closed, it stays away whatever the field does.
      {State::kOffered, Did::kClosed, true, State::kDismissed},
      {State::kOff, Did::kClosed, false, State::kDismissed},
  };
  for (const Upkeep& c : cases) {
    MovieOffer offer;
    if (c.before == State::kOffered) offer.upkeep(true);
    ASSERT_EQ(offer.state(), c.before);
    if (c.did == Did::kWatched) offer.watch();
    if (c.did == Did::kClosed) offer.dismiss();
    offer.upkeep(c.offer);
    offer.upkeep(c.offer);
    EXPECT_EQ(offer.state(), c.after) << static_cast<int>(c.before) << " " << c.offer;
  }
}

class MovieOfferSlideTest : public FieldTestBase {};

TEST_F(MovieOfferSlideTest, SlidesInThirtyAFrameToItsPlaceAndLeavesAtOnce) {
  std::unique_ptr<engine::Node> layer = engine::Node::create();
  MovieOffer offer;
  offer.build(
      Helper::context(), layer.get(), {640, 1136}, 0, [](engine::Node*) {}, [](engine::Node*) {});
  engine::Node* holder = find(layer.get(), "movie_offer");
  ASSERT_NE(holder, nullptr);
  // Not offered: it waits out of sight, room or not.
  offer.step(true);
  EXPECT_FLOAT_EQ(holder->getPositionX(), 690);
  offer.upkeep(true);
  const float slid[] = {660, 630, 600};
  for (float x : slid) {
    offer.step(true);
    EXPECT_FLOAT_EQ(holder->getPositionX(), x);
  }
  for (int i = 0; i < 20; ++i) offer.step(true);
  EXPECT_FLOAT_EQ(holder->getPositionX(), 400);
  // A window over the field, or no band to sit on: gone in one frame.
  offer.step(false);
  EXPECT_FLOAT_EQ(holder->getPositionX(), 690);
}

}  // namespace
