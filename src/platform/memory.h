// Hints to the system about large buffers.
#pragma once

#include <cstddef>

namespace tintora {

// Asks for huge pages behind [data, data + bytes) before the buffer is first written: a large
// text then costs a few hundred page faults instead of tens of thousands. Only a hint.
void PreferHugePages(void* data, size_t bytes);

// Reserves room for count elements and gives the buffer the hint above.
template <typename Container>
void ReserveLarge(Container& container, size_t count) {
    container.reserve(count);
    PreferHugePages(container.data(), container.capacity() * sizeof(*container.data()));
}

}  // namespace tintora
