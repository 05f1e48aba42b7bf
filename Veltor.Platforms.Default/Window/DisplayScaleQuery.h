#pragma once

// Where the window finds the display's scale before SDL can measure it.

#include <optional>
#include <string_view>

namespace Veltor::Platforms {

// Our own override of the scale, and the desktop's, read on X11 only when
// ours is not set.
inline constexpr const char* DisplayScaleVariable = "VELTOR_DISPLAY_SCALE";
inline constexpr const char* DesktopScaleVariable = "GDK_SCALE";

// A scale written as a number (white space around it, a sign, a decimal
// point and an exponent allowed, in any locale); none when text is null,
// does not parse or is not above 0.
std::optional<float> ParseDisplayScale(const char* text);

// The X resources' Xft.dpi / 96 (the last such line wins), from the output
// of the X resource query program; none when it cannot run or says nothing.
std::optional<float> QueryXResourceScale();
// The same, from that program's output text.
std::optional<float> XResourceScaleFromText(std::string_view output);

} // namespace Veltor::Platforms
