/*
 * Compile-time constants, declared inline so all including files share one definition.
 */
#pragma once
// Colours and anchors shared by the HUD's builders.
#include "engine/core/Math.h"

namespace hud::style {

inline constexpr eng::Color kInk = eng::Color::rgb(0x2D3436);
inline constexpr eng::Color kOverlay = eng::Color::rgb(0x0E141C);
// The only colour here with partial opacity, so the scene shows through.
inline constexpr eng::Color kBackdrop{0.05f, 0.07f, 0.1f, 0.72f};
inline constexpr eng::Color kGold = eng::Color::rgb(0xFFC53D);
inline constexpr eng::Color kTopBar = eng::Color::rgb(0x22313F);

// Anchors are fractions of the parent, with y measured upwards.
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kTopLeft{0, 1};
inline constexpr eng::Vec2 kTopRight{1, 1};
inline constexpr eng::Vec2 kBottom{0.5f, 0};
inline constexpr eng::Vec2 kBottomLeft{0, 0};
inline constexpr eng::Vec2 kBottomRight{1, 0};

}  // namespace hud::style
