#pragma once

// The form's 16-bit integer. Arithmetic is done in int and checked back into
// the 16-bit range: leaving it is a fault of the program, never of the user,
// so it stops the program rather than wrapping silently.

#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace format {

constexpr std::optional<std::int16_t> CheckedInt16(int v)
{
    if (v < INT16_MIN || v > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

class Int16 {
public:
    constexpr Int16() = default;
    // Implicit, so that literals mix in: 428 - i.
    constexpr Int16(int v) : v_(Check(v)) {}

    constexpr std::int16_t value() const { return v_; }
    constexpr double toDouble() const { return v_; }

    friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(int{a.v_} + b.v_); }
    friend constexpr Int16 operator-(Int16 a, Int16 b) { return Int16(int{a.v_} - b.v_); }
    friend constexpr Int16 operator*(Int16 a, Int16 b) { return Int16(int{a.v_} * b.v_); }
    friend constexpr bool operator==(Int16, Int16) = default;
    friend constexpr auto operator<=>(Int16, Int16) = default;

private:
    static constexpr std::int16_t Check(int v)
    {
        if (const auto checked = CheckedInt16(v))
            return *checked;
        std::fputs("hirei: 16-bit overflow\n", stderr);
        std::abort();
    }

    std::int16_t v_ = 0;
};

}  // namespace format
