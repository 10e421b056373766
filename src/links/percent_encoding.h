#pragma once
// Percent-encoding as URLs use it: each part of a URL has its own set of bytes that must be written as "%XX".

#include <string>
#include <string_view>

namespace varnholt::links {

/// The WHATWG URL Standard's encode sets, each a superset of the one before it except where noted. Every set
/// holds the C0 controls and every byte above 0x7E, so each byte of a non-ASCII character is always encoded.
enum class EncodeSet {
    c0_control,
    fragment,      // c0_control and space " < > `
    query,         // c0_control and space " # < >  (not `)
    special_query, // query and '
    path,          // query and ? ^ ` { }
    userinfo,      // path and / : ; = @ [ \ ] ^ |
};

/// Appends `text` to `out` with every byte of `set` written as "%XX" (upper-case hex). A "%" is never
/// encoded, so text that is already percent-encoded stays as it is.
void percent_encode(std::string& out, std::string_view text, EncodeSet set);

/// `text` with every "%XX" (two hex digits) replaced by its byte; a "%" not followed by two hex digits stays.
std::string percent_decode(std::string_view text);

} // namespace varnholt::links
