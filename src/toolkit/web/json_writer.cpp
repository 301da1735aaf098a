// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/json_writer.h"

#include <cmath>
#include <cstdio>

namespace toolkit::web {

// Builds one JSON text by appending to out_. Values and nested containers go through member(),
// which writes the comma and the key, while first_ tells whether the current container is still
// empty. Start with open() for the root, and match every opening with its own kind of close, as
// nesting is not tracked.
void JsonWriter::member(std::string_view key)
{
    if (!first_)
        out_ += ',';
    first_ = false;
    if (!key.empty()) {
        quoted(key);
        out_ += ':';
    }
}

void JsonWriter::quoted(std::string_view s)
{
    out_ += '"';
    for (const char c : s) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out_ += escaped;
        } else {
            out_ += c;  // UTF-8 passes as it is
        }
    }
    out_ += '"';
}

JsonWriter& JsonWriter::open(std::string_view key)
{
    // The root object has no key or comma, and a key given here is ignored.
    if (out_.empty()) {
        out_ += '{';
        return *this;
    }
    member(key);
    out_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::openArray(std::string_view key)
{
    member(key);
    out_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::close()
{
    out_ += '}';
    // The closed object is itself a member of its parent, so whatever follows needs a comma.
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::closeArray()
{
    out_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::text(std::string_view key, std::string_view value)
{
    member(key);
    quoted(value);
    return *this;
}

JsonWriter& JsonWriter::number(std::string_view key, double value)
{
    member(key);
    // JSON has no infinities or NaN; the layout never holds them.
    if (!std::isfinite(value))
        value = 0;
    char digits[32];
    // Seventeen significant digits let a double be read back exactly.
    std::snprintf(digits, sizeof digits, "%.17g", value);
    out_ += digits;
    return *this;
}

JsonWriter& JsonWriter::flag(std::string_view key, bool value)
{
    member(key);
    out_ += value ? "true" : "false";
    return *this;
}

}  // namespace toolkit::web
