#pragma once
// UTF-8 as the host needs it: text that crosses to a page must be well-formed, and what comes from files, the
// credential store or a page is checked before it is trusted. One place decides what well-formed means, on
// GLib's validator; a NUL character is as valid as any other.

#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

/// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_utf8(std::string_view bytes);

/// `bytes` with every ill-formed part replaced by U+FFFD, one replacement per maximal ill-formed subpart, as
/// browsers and Rust's `from_utf8_lossy` do.
std::string utf8_lossy(std::string_view bytes);

/// The code points of `bytes`, or nothing when it is not well-formed UTF-8.
std::optional<std::u32string> utf8_code_points(std::string_view bytes);

} // namespace varnholt
