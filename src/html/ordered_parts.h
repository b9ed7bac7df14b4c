// Writing a text in parts on two threads at once while handing the parts on in their order, so
// that a large fragment is written twice as fast and reaches its sink as it is made, without
// ever being held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tintora {

// Calls write(part, buffer) for the parts 0 to parts - 1, on this thread and one more, each
// into an empty buffer, and handOn(buffer) for each written part in the order of the parts, as
// soon as it and those before it are written. A part is started at most a few parts ahead of
// the next one to hand on, so that few buffers are held, and they are used again. handOn runs
// on either thread, never on both at once. False, with nothing written, when no second thread
// can be started. An exception from write or handOn ends the writing and is thrown again here.
bool WriteInOrderedParts(size_t parts, const std::function<void(size_t, std::string&)>& write,
                         const std::function<void(std::string&)>& handOn);

}  // namespace tintora
