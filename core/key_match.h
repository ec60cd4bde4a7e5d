#pragma once

#include <cstdint>

#include "core/icon_document.h"

namespace quorvin {

// The key rule: a colour matches the key when each of its blue, green and red is within
// `tolerance` of the key's. A tolerance of 0 turns the removal off, even for the key itself; a
// negative one matches nothing either.
constexpr bool MatchesKey(std::uint8_t blue, std::uint8_t green, std::uint8_t red,
                          KeyColourBytes key, int tolerance) {
  auto within = [tolerance](std::uint8_t value, std::uint8_t keyValue) {
    const int difference = static_cast<int>(value) - static_cast<int>(keyValue);
    return (difference < 0 ? -difference : difference) <= tolerance;
  };
  return tolerance != 0 && within(blue, key.blue) && within(green, key.green) &&
         within(red, key.red);
}

}  // namespace quorvin
