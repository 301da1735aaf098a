// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writes a JSON text member by member: the window's layout as the page's
// script reads it in one call.

#include <string>
#include <string_view>

namespace toolkit::web {

class JsonWriter {
public:
    // An object or array, inside the current one under a key (objects) or
    // as its next element (arrays, key empty).
    JsonWriter& open(std::string_view key = {});
    JsonWriter& openArray(std::string_view key = {});
    JsonWriter& close();
    JsonWriter& closeArray();

    JsonWriter& text(std::string_view key, std::string_view value);
    JsonWriter& number(std::string_view key, double value);
    JsonWriter& flag(std::string_view key, bool value);
    // An element of an array.
    JsonWriter& text(std::string_view value) { return text({}, value); }

    const std::string& str() const { return out_; }

private:
    void member(std::string_view key);
    void quoted(std::string_view s);

    std::string out_;
    bool first_ = true;
};

}  // namespace toolkit::web
