#pragma once
// Running numbers of a draw: the number each of n entries gets, by its position in the list.
#include <vector>

enum class DrawKind { Random, AsEntered, Reverse };

namespace DrawOrder {
// Random: each of 1..n once, from the platform's random source. As entered: 1..n. Reverse: n..1.
std::vector<int> Numbers(DrawKind kind, int n);
} // namespace DrawOrder
