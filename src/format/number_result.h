#pragma once

#include <cassert>

namespace format {

enum class NumberError {
    Overflow,    // the number lies beyond what the result type can hold
    NotANumber,  // the text is not one number
};

// A value, or the reason there is none. Conversions that can fail return this
// instead of throwing or quietly giving 0, so every caller decides what a
// failure means for it.
template <typename T>
class [[nodiscard]] NumberResult {
public:
    constexpr NumberResult(T value) : value_(value) {}
    constexpr NumberResult(NumberError error) : error_(error), failed_(true) {}

    constexpr bool ok() const { return !failed_; }
    constexpr explicit operator bool() const { return ok(); }

    constexpr T value() const
    {
        assert(ok());
        return value_;
    }

    constexpr NumberError error() const
    {
        assert(!ok());
        return error_;
    }

private:
    T value_{};
    NumberError error_{};
    bool failed_ = false;
};

} // namespace format
