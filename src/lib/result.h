#pragma once
// Fallible operations return a value or the sentence the user sees.

#include <expected>
#include <string>

namespace varnholt {

template <class T> using Result = std::expected<T, std::string>;

/// An error result carrying `text` as the user-facing sentence.
inline std::unexpected<std::string> fail(std::string text) {
    return std::unexpected(std::move(text));
}

/// The operating system's message for `errnum` followed by " (os error N)", the form every host rejection
/// that carries a system error uses, e.g. "Connection refused (os error 111)".
std::string os_error_text(int errnum);

} // namespace varnholt
