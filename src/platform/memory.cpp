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
// The last huge page is asked for where at most this part of it would stay unused, so that a
// buffer holds little more memory than before.
constexpr size_t kMostUnusedOfLastPage = 8;
// madvise's synchronous collapse into a huge page (Linux 6.1), which the C library's headers
// may not name yet; older systems refuse it, leaving the small pages.
constexpr int kCollapse = 25;

}  // namespace

void PreferHugePages(void* data, size_t bytes) {
    // A buffer that starts just past a huge-page boundary starts a mapping of its own, the C
    // library's header before it: the page it starts in is its own too.
    const auto start = reinterpret_cast<uintptr_t>(data);
    const auto begin = start % kHugePage <= kAllocationOverhead
                           ? start & ~(kHugePage - 1)
                           : (start + kHugePage - 1) & ~(kHugePage - 1);
    // The huge page the buffer ends in is taken too when the buffer fills nearly all of it and
    // starts a mapping of its own, whose room LargeCapacity makes reach that page's end: a
    // small page's fault costs about as much as a huge page's, so filling the page in small
    // ones would cost hundreds of faults.
    auto end = (start + bytes) & ~(kHugePage - 1);
    if (bytes >= kHugePage && start % kHugePage <= kAllocationOverhead &&
        (start + bytes) % kHugePage >= kHugePage - kHugePage / kMostUnusedOfLastPage)
        end += kHugePage;
    if (begin >= end)
        return;
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    // The C library has already written its header into the first page of a mapping of the
    // buffer's own, as a small page, and a huge page cannot be placed where a small one is:
    // that huge page's every small page would fault in turn as the buffer fills. It is made a
    // huge page at once instead.
    if (begin < start)
        ::madvise(reinterpret_cast<void*>(begin), kHugePage, kCollapse);
}

size_t LargeCapacity(size_t count, size_t elementSize) {
    const size_t bytes = count * elementSize + kAllocationOverhead + elementSize;
    if (count * elementSize < kHugePage)
        return count;
    const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    return (whole - kAllocationOverhead) / elementSize - 1;
}

}  // namespace tintora
