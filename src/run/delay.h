#pragma once

#include <cstdint>
#include <string_view>

namespace run {

// The delay of one step in milliseconds, from the text of the speed box: its
// leading number rounded half to even. A number past the signed 32-bit range,
// or past a double's, is held at the end of the range: a huge speed still
// waits (with events processed, so the program can be ended) and a hugely
// negative one does not wait at all.
std::int32_t DelayOf(std::string_view speedText);

}  // namespace run
