// Hints to the system about large buffers.
#pragma once

#include <cstddef>

namespace tintora {

// Asks for huge pages behind the whole 2 MiB pages within [data, data + bytes) before the
// buffer is first written: a large text then costs a few hundred page faults instead of tens of
// thousands. Only a hint. The huge page that the buffer ends in is asked for too where the
// buffer fills nearly all of it, so the allocation must reach that page's end (as one of
// LargeCapacity does).
void PreferHugePages(void* data, size_t bytes);

// How many elements of elementSize bytes to reserve for count of them: at least count, and for
// a buffer of a huge page or more, enough that the allocation spans whole huge pages, which the
// system then places on a huge-page boundary, so that the hint covers the buffer from its first
// byte. Address space that is never written costs nothing.
size_t LargeCapacity(size_t count, size_t elementSize);

// Reserves room for count elements and asks for huge pages behind the part of the buffer that
// count elements fill; what lies beyond stays in small pages until it is written, so a buffer
// holds little more memory than it uses.
template <typename Container>
void ReserveLarge(Container& container, size_t count) {
    container.reserve(LargeCapacity(count, sizeof(*container.data())));
    PreferHugePages(container.data(), count * sizeof(*container.data()));
}

}  // namespace tintora
