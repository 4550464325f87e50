#pragma once

#include "engine/Color.h"

// The game's colours, named for what they mean on screen. Every screen takes
// its colours from here, so a shade is changed in one place.
struct Palette {
  static constexpr engine::Color3B kBlack = engine::Color3B::black();
  static constexpr engine::Color3B kWhite = engine::Color3B::white();
  // Warnings and what needs the player's eye: a shortfall, a monster not yet
  // seen, a perfume that can be developed now.
  static constexpr engine::Color3B kAlert = {255, 0, 0};
  // The pressed copy of every two-image button, and a cell that cannot be used.
  static constexpr engine::Color3B kPressedTint = {100, 100, 100};
  // The plate of the current choice: the perfume on the field, a setting.
  static constexpr engine::Color3B kMarked = {247, 171, 166};
  // Links in running text.
  static constexpr engine::Color3B kLink = {0, 0, 255};
  // The nine-slice buttons and the toggle when on; the toggle when off.
  static constexpr engine::Color3B kActive = {0, 204, 204};
  static constexpr engine::Color3B kInactive = {220, 220, 220};
  // The privacy window's head and scroll knob.
  static constexpr engine::Color3B kPrivacyHead = {153, 204, 51};

  // The half-clear white band behind a line of text over the field or a list.
  static constexpr engine::Color4B kTextBand = {255, 255, 255, 150};
  // The pale page behind the menu and the share screens.
  static constexpr engine::Color4B kPage = {255, 255, 204, 255};
  // The menu's header and footer bars with their dark edge, and its scroll
  // bar (track and knob, each with the shade shown while dragged).
  static constexpr engine::Color4B kMenuBar = {181, 134, 99, 255};
  static constexpr engine::Color4B kMenuEdge = {57, 32, 16, 255};
  static constexpr engine::Color4B kTrack = {204, 204, 204, 255};
  static constexpr engine::Color4B kTrackShade = {100, 100, 100, 255};
  static constexpr engine::Color4B kKnob = {228, 175, 97, 255};
  static constexpr engine::Color4B kKnobShade = {251, 102, 62, 255};
};
