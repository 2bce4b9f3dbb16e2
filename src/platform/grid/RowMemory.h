#pragma once
// Where a sheet's rows keep their cells. A large sheet has a hundred thousand rows of the same few
// sizes: taken one by one from the heap, each is a slow malloc and a trap for every fresh page. Here
// they come from blocks of 2 MB whose pages are filled in by one call (FilledPages.h), each block
// serving one size; a block whose pieces are all given back serves any size again, and beyond 64 MB
// of such blocks the memory goes back to the system. Larger pieces come from the heap as usual.
#include <cstddef>
#include <new>

namespace Grid::RowMemory {

constexpr std::size_t LargestPiece = 4096;

void* Take(std::size_t bytes);
void Give(void* piece, std::size_t bytes) noexcept;
// Blocks the pieces now live in, and blocks kept ready; for tests.
std::size_t BlocksInUse();

template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace Grid::RowMemory
