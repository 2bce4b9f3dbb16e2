#include "platform/FilledPages.h"

#include <sys/mman.h>

namespace FilledPages {

void* Map(std::size_t bytes)
{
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
