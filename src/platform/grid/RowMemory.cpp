/*
 * Hands out small pieces of memory from large blocks, each cut into pieces of one size. Take
 * rounds the request up and serves it from the first block of that size with room; Give finds the
 * block from the piece's address and links the piece back in. A block left without live pieces is
 * kept for reuse or unmapped. One mutex guards the lists, the block headers and the count.
 */
#include "platform/grid/RowMemory.h"

#include "platform/FilledPages.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Grid::RowMemory {

namespace {

// Pieces in steps of 16 bytes: a row of 18 cells of 40 bytes wastes none.
constexpr std::size_t kBlockBytes = std::size_t(2) << 20, kGrain = 16, kSizes = LargestPiece / kGrain, kHeader = 64;
constexpr std::size_t kWarmBlocks = 32; // 64 MB kept filled in for the next sheet

// At the start of each block (on a 2 MB boundary, so a piece finds its block by masking).
struct SizeBlock {
    std::size_t size = 0; // of its pieces
    std::size_t live = 0;
    void* freed = nullptr; // pieces given back, linked through their first bytes
    // Start of the part not yet cut into pieces; it only moves forward until the block is set up
    // anew.
    char* untouched = nullptr;
    SizeBlock *prev = nullptr, *next = nullptr; // among its size's blocks with room
    // Needed because a block alone in its list has null links too, just like one outside it.
    bool listed = false;
};
// The first piece starts kHeader bytes into the block, so a larger header would be overwritten by
// cell data.
static_assert(sizeof(SizeBlock) <= kHeader);

class RowPool {
public:
    static RowPool& Get()
    {
        static auto* pool = new RowPool; // never destroyed: sheets in statics outlive it
        return *pool;
    }

    void* Take(std::size_t bytes)
    {
        // A request of 100 bytes becomes 112 and uses list 6.
        const std::size_t size = (bytes + kGrain - 1) / kGrain * kGrain;
        std::lock_guard lock(m_mutex);
        SizeBlock*& head = m_withRoom[size / kGrain - 1];
        if (!head) Link(head, NewBlock(size));
        SizeBlock* b = head;
        void* piece;
        if (b->freed) {
            piece = b->freed;
            b->freed = *static_cast<void**>(piece);
        } else {
            piece = b->untouched;
            b->untouched += size;
        }
        ++b->live;
        // A block leaves the list with its last free piece, so the head of a list can always serve
        // the next Take. Pieces of 4096 bytes fill a block after 511, as the header takes room
        // from the last.
        if (!b->freed && b->untouched + size > reinterpret_cast<char*>(b) + kBlockBytes) Unlink(head, b);
        return piece;
    }

    void Give(void* piece)
    {
        SizeBlock* b = reinterpret_cast<SizeBlock*>(reinterpret_cast<std::uintptr_t>(piece) & ~(kBlockBytes - 1));
        std::lock_guard lock(m_mutex);
        SizeBlock*& head = m_withRoom[b->size / kGrain - 1];
        *static_cast<void**>(piece) = b->freed;
        b->freed = piece;
        // With no live piece left, the block must leave its size's list before it is kept or
        // unmapped, or Take would still find it there.
        if (--b->live == 0) {
            if (b->listed) Unlink(head, b);
            --m_inUse;
            if (m_spare.size() < kWarmBlocks) m_spare.push_back(b);
            else FilledPages::Unmap(b, kBlockBytes);
            return;
        }
        if (!b->listed) Link(head, b);
    }

    std::size_t InUse()
    {
        std::lock_guard lock(m_mutex);
        return m_inUse;
    }

private:
    SizeBlock* NewBlock(std::size_t size)
    {
        void* at;
        if (!m_spare.empty()) {
            at = m_spare.back();
            m_spare.pop_back();
        } else {
            at = FilledPages::Map(kBlockBytes);
        }
        ++m_inUse;
        // A fresh header forgets the old size and freed pieces, which lets a spare block serve
        // another size.
        SizeBlock* b = new (at) SizeBlock;
        b->size = size;
        b->untouched = static_cast<char*>(at) + kHeader;
        return b;
    }
    static void Link(SizeBlock*& head, SizeBlock* b)
    {
        b->prev = nullptr;
        b->next = head;
        if (head) head->prev = b;
        head = b;
        b->listed = true;
    }
    static void Unlink(SizeBlock*& head, SizeBlock* b)
    {
        if (b->prev) b->prev->next = b->next;
        else head = b->next;
        if (b->next) b->next->prev = b->prev;
        b->prev = b->next = nullptr;
        b->listed = false;
    }

    std::mutex m_mutex;
    std::array<SizeBlock*, kSizes> m_withRoom{};
    std::vector<SizeBlock*> m_spare;
    std::size_t m_inUse = 0;
};

} // namespace

void* Take(std::size_t bytes)
{
    if (bytes > LargestPiece) return ::operator new(bytes);
    // Zero bytes count as one, because a size of 0 would index before the first list.
    return RowPool::Get().Take(bytes == 0 ? 1 : bytes);
}

// The byte count must be the one given to Take: it alone decides between heap and pool.
void Give(void* piece, std::size_t bytes) noexcept
{
    if (!piece) return;
    if (bytes > LargestPiece) ::operator delete(piece);
    else RowPool::Get().Give(piece);
}

std::size_t BlocksInUse() { return RowPool::Get().InUse(); }

} // namespace Grid::RowMemory
