// The units a match attempt of a pattern can begin with, so that a search can pass over the
// places where no attempt can succeed without trying the pattern there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintora {

// Which units an attempt can consume first, indexed by the unit's value; the last entry stands
// for itself and every value above it, and is always set.
using FirstUnits = std::array<uint8_t, 256>;

// The first units of every attempt of a portable pattern (see portable_pattern.h) that can
// succeed, a (*SKIP) branch's included; nullopt when an attempt may succeed without consuming
// a unit, or when the pattern does not say enough to tell. Look-arounds and other assertions
// before the first consumed unit are passed over, so the set may hold more than it must, never
// less.
std::optional<FirstUnits> FirstUnitsOf(std::wstring_view pattern);

// How many of the units below the last entry the set holds.
size_t CountFirstUnits(const FirstUnits& units);

}  // namespace tintora
