#pragma once
// Text written into generated C++ sources.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace varnholt::generated_source {

/// `text` as a C++ string literal: quotes and backslashes escaped, anything outside printable ASCII in octal.
inline std::string cpp_literal(std::string_view text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\%03o", c);
            out += escaped.data();
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace varnholt::generated_source
