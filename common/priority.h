// The random priority source of the randomized trees: a 32-bit Mersenne Twister
// seeded once, during static initialisation, from the system clock, and a
// uniform draw over [-1e9, 1e9], one value a created node. No output depends on
// the values drawn, only a tree's shape. Status: tests/oracle_test.cpp (outputs
// equal to the literal formulations' whatever the priorities).
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace common {

// Nanoseconds since the epoch when the program started.
inline const std::int64_t seed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();

// Seeded with the low 32 bits of `seed`.
inline std::mt19937 mt_rand(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed)));

using prio_dist = std::uniform_int_distribution<std::int32_t>;
inline constexpr std::int32_t prio_min = -1000000000;
inline constexpr std::int32_t prio_max = 1000000000;

// A draw over the priority range from any engine: the text tree draws from
// `mt_rand` itself, the coordinate tree from its own copy of it.
inline std::int32_t randint(std::mt19937& engine) { return prio_dist(prio_min, prio_max)(engine); }

}  // namespace common
