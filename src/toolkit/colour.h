#pragma once

#include <cstdint>

namespace toolkit {

// An RGB colour written as 0xRRGGBB, red first.
using Rgb = std::uint32_t;

// Stands for "the system's colour" where a control keeps the toolkit default.
inline constexpr Rgb kSystemColour = 0xFF000000u;

}  // namespace toolkit
