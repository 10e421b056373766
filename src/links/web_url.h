#pragma once
// The host side of web links clicked in game text and chat: which texts count as links, and opening them in
// the user's default browser.

#include "lib/result.h"

#include <string>
#include <string_view>

namespace varnholt {

/// The serialised form of the web link `text`: at most 2,048 bytes of UTF-8 with no control character, white
/// space or backslash, an absolute http or https URL under the WHATWG URL Standard with a host and no user
/// name or password. Scheme and host come out in lower case, a default port is dropped, an empty path becomes
/// "/", international host names become punycode and characters are percent-encoded where the standard
/// requires. Fails with "Invalid web link", or with "Only HTTP and HTTPS links can be opened" for a URL of
/// another kind.
Result<std::string> web_url(std::string_view text);

/// Opens the web link `url` in the default browser: runs "xdg-open" from the search path with the serialised
/// link as its only argument and waits for it to exit. Blocks, so callers run it off the event-loop thread.
/// Fails with the text of `web_url` (the opener never starts), the system's text when "xdg-open" cannot be
/// started, or "The default browser could not open the link" when it exits with a failure.
Result<void> open_game_link(std::string_view url);

} // namespace varnholt
