#include "platform/FilledPages.h"

#include <cstdint>
#include <sys/mman.h>

namespace FilledPages {

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;
}

void* Map(std::size_t bytes)
{
    if (bytes % HugePage == 0) {
        // Placed on a huge page's boundary, so the system may back it with huge pages.
        void* raw = mmap(nullptr, bytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(raw), aligned = (start + HugePage - 1) / HugePage * HugePage;
        if (aligned > start) munmap(raw, aligned - start);
        if (const std::size_t tail = start + HugePage - aligned) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
        void* at = reinterpret_cast<void*>(aligned);
        madvise(at, bytes, MADV_HUGEPAGE);
        Refill(at, bytes);
        return at;
    }
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    return at;
}

void Unmap(void* at, std::size_t bytes) { munmap(at, bytes); }

void Release(void* at, std::size_t bytes) { madvise(at, bytes, MADV_DONTNEED); }

void Refill(void* at, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    madvise(at, bytes, MADV_POPULATE_WRITE); // on an older kernel the pages fault in as they are used
#else
    (void)at;
    (void)bytes;
#endif
}

} // namespace FilledPages
