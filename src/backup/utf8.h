#pragma once
// UTF-8 as the pages need it: every text that crosses to a page must be valid UTF-8.

#include <string>
#include <string_view>

namespace varnholt::backup {

/// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_utf8(std::string_view bytes);

/// `bytes` with every ill-formed part replaced by U+FFFD, one replacement per maximal ill-formed subpart, as
/// browsers and Rust's `from_utf8_lossy` do.
std::string utf8_lossy(std::string_view bytes);

} // namespace varnholt::backup
