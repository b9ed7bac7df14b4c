// madvise-based memory hints.
#include "platform/memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace tintora {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// What the C library adds to a large allocation (its header, the alignment of its size) and a
// string's terminating element may take, with room to spare: a request this much below a
// multiple of the huge page is mapped as exactly that multiple.
constexpr size_t kAllocationOverhead = 64;

}  // namespace

void PreferHugePages(void* data, size_t bytes) {
    // A buffer that starts just past a huge-page boundary starts a mapping of its own, the C
    // library's header before it: the page it starts in is its own too.
    const auto start = reinterpret_cast<uintptr_t>(data);
    const auto begin = start % kHugePage <= kAllocationOverhead
                           ? start & ~(kHugePage - 1)
                           : (start + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (start + bytes) & ~(kHugePage - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

size_t LargeCapacity(size_t count, size_t elementSize) {
    const size_t bytes = count * elementSize + kAllocationOverhead + elementSize;
    if (count * elementSize < kHugePage)
        return count;
    const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    return (whole - kAllocationOverhead) / elementSize - 1;
}

}  // namespace tintora
