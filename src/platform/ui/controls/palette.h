// The colours that the platform's own controls share.
#pragma once

#include "platform/base/color.h"

namespace lumora::palette {

// Inline, so that the files that include this header share one object for each constant.
inline constexpr Color kText = Color::hex(0x1c1d21);
inline constexpr Color kSecondaryText = Color::hex(0x6b6e76);
inline constexpr Color kPlaceholder = Color::hex(0xa4a7ae);
inline constexpr Color kHairline = Color::hex(0xd9dade);
inline constexpr Color kPressed = Color::hex(0xe6e7ea);
inline constexpr Color kGroupedBackground = Color::hex(0xf2f2f4);
inline constexpr Color kPanel = Color::white();
// Black that lets what lies beneath show through. Where a lighter veil is wanted, withAlpha()
// changes just the strength.
inline constexpr Color kScrim = Color::gray(0, 0.35f);

inline constexpr float kDisabledAlpha = 0.4f;

} // namespace lumora::palette
