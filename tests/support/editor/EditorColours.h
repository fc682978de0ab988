#pragma once

// Colours as the editor control takes them: 0x00BBGGRR.

namespace orvtest {

inline constexpr int Red = 0x0000FF;
inline constexpr int Green = 0x00FF00;
inline constexpr int Blue = 0xFF0000;

} // namespace orvtest
