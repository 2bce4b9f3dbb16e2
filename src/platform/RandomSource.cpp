/*
 * One shared engine serves the draws, so a fixed seed repeats their order until ResetAll seeds it
 * anew.
 */
#include "platform/RandomSource.h"

#include "platform/ProgramState.h"

#include <random>

namespace RandomSource {
namespace {
std::mt19937& Engine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
const ProgramState::Registrar reset{[] { Engine().seed(std::random_device{}()); }};
} // namespace

void Seed(std::uint32_t seed) { Engine().seed(seed); }

// Both bounds are inclusive: n = 6 draws 0 to 5.
int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(Engine()); }
} // namespace RandomSource
