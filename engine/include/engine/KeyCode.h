#pragma once

namespace engine {

// The keys the game tells apart; every other key arrives as Other.
enum class KeyCode { Back, Other };

}  // namespace engine
