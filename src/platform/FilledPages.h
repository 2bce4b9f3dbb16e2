#pragma once
// Memory whose pages are filled in when it is taken, by one call to the system, instead of one trap
// for each page the first time it is written. On a virtual machine that trap is dear, and a large
// load writes thousands of fresh pages: the rows of a 200,000-member list touch 7,000 of them.
#include <cstddef>
#include <new>

namespace FilledPages {

// Pages of `bytes` (a multiple of the page size is best), filled in; std::bad_alloc when there are none.
void* Map(std::size_t bytes);
void Unmap(void* at, std::size_t bytes);
// Gives the pages' memory back to the system while keeping their place; Refill fills them in again.
void Release(void* at, std::size_t bytes);
void Refill(void* at, std::size_t bytes);

// For the large, short-lived arrays of a large load; a small one comes from the heap as usual.
template <typename T>
struct Allocator {
    using value_type = T;
    static constexpr std::size_t MappedBytes = std::size_t(256) << 10;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes >= MappedBytes ? Map(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= MappedBytes) Unmap(p, bytes);
        else ::operator delete(p);
    }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace FilledPages
