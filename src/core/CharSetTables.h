#pragma once

#include <array>

namespace orv {

// The full tables of the standard 8-bit sets besides Windows-1250 (platform/Cp1250.h): the
// Unicode character of every byte value 0-255. Both sets define all 256 bytes, each as a
// different character, so decoding and encoding through them loses nothing.
extern const std::array<char16_t, 256> Iso88592Chars;
extern const std::array<char16_t, 256> Cp852Chars;

} // namespace orv
