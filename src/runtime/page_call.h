#pragma once
// The bridge's wire format between a page and the host: JSON text in both directions, nothing evaluated.

#include "lib/page_json.h"
#include "lib/result.h"

#include <string>
#include <string_view>

namespace varnholt {

/// One call from a page: the command name and its arguments by key.
struct PageCall {
    std::string command;
    PageJson args; // always an object
};

/// Reads a page's message, {"cmd": name, "args": {...}}. Anything else is refused with a sentence.
Result<PageCall> parse_page_call(std::string_view text);

/// The text a page receives as the answer to a call: {"ok": value} or {"error": sentence}.
std::string reply_envelope(const Result<PageJson>& result);

} // namespace varnholt
