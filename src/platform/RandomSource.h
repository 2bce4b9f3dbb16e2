#pragma once
// The random source of draws: seeded from the system, or by a test for a known order.
#include <cstdint>

namespace RandomSource {
void Seed(std::uint32_t seed);
int Below(int n);   // in [0, n); 0 when n <= 0
} // namespace RandomSource
