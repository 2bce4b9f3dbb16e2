/*
 * Fills a list with 1 to n and rearranges it in place, so no number is missing or given twice; for
 * n = 3, Reverse gives 3, 2, 1.
 */
#include "model/DrawOrder.h"

#include "platform/RandomSource.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace DrawOrder {

std::vector<int> Numbers(DrawKind kind, int n)
{
    // A negative n counts as 0 and gives an empty list.
    std::vector<int> numbers(static_cast<size_t>(std::max(n, 0)));
    std::iota(numbers.begin(), numbers.end(), 1);
    switch (kind) {
    case DrawKind::AsEntered:
        break;
    case DrawKind::Reverse:
        std::reverse(numbers.begin(), numbers.end());
        break;
    case DrawKind::Random:
        // Fisher-Yates: every order equally likely, in one pass however large the event.
        for (int i = n - 1; i > 0; --i) std::swap(numbers[static_cast<size_t>(i)], numbers[static_cast<size_t>(RandomSource::Below(i + 1))]);
        break;
    }
    return numbers;
}

} // namespace DrawOrder
