#pragma once
// Absolute URLs as the WHATWG URL Standard parses and serialises them: what browsers, and so the players,
// take a link to mean.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varnholt::links {

/// A parsed URL. Every part is kept as it is serialised (lower case where the standard lowers,
/// percent-encoded where it encodes).
struct Url {
    std::string scheme; // without the ":"
    std::string username;
    std::string password;
    std::optional<std::string> host;   // absent for URLs without "//", such as "mailto:"
    std::optional<std::uint16_t> port; // absent when not written or the scheme's default
    /// The segments of a hierarchical path, or an opaque path (everything after "mailto:").
    std::variant<std::vector<std::string>, std::string> path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    /// The serialised URL, as `URL.href` gives it in a browser.
    std::string href() const;
};

/// `text` parsed as an absolute URL; nothing when it is not one (there is no base to resolve a relative one
/// against). `text` must hold no control characters, white space or backslashes: callers screen those out
/// first.
std::optional<Url> parse_url(std::string_view text);

} // namespace varnholt::links
