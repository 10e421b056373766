#pragma once
// Hosts of URLs as the WHATWG URL Standard parses and serialises them.

#include <optional>
#include <string>
#include <string_view>

namespace varnholt::links {

/// The serialised host written as `input` (the text between the "//" or the "@" and the port). For special
/// schemes (http, https, ws, wss, ftp, file) that is a domain in ASCII (percent-decoded, mapped and checked
/// by IDNA, international labels in punycode), an IPv4 address in dotted decimal, or "[IPv6]" in its shortest
/// form; for other schemes an opaque host, percent-encoded as it stands. Nothing when `input` is no valid
/// host. `input` is non-empty for special schemes.
std::optional<std::string> parse_host(std::string_view input, bool special);

} // namespace varnholt::links
