#pragma once
// The indexed getters of the model's lists never fail: they all take their element here.
#include <memory>
#include <vector>

namespace ListSlot {

// Within the storage an element (an empty one gets a blank object that stays); outside it a
// blank object the list does not keep.
template <typename T> std::shared_ptr<T> Slot(std::vector<std::shared_ptr<T>>& list, int i)
{
    if (i < 0 || i >= static_cast<int>(list.size())) return std::make_shared<T>();
    auto& slot = list[static_cast<size_t>(i)];
    if (!slot) slot = std::make_shared<T>();
    return slot;
}

} // namespace ListSlot
