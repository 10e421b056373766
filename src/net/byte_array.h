#pragma once
// Bytes as they cross between the pages and the host: JSON arrays of integers 0 to 255.

#include "lib/page_json.h"
#include "lib/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnholt {

/// The bytes of a JSON array whose every item is an integer from 0 to 255. Anything else fails with a
/// sentence naming the first offending item, and no byte is taken.
Result<std::vector<std::uint8_t>> bytes_from_json(const PageJson& value);

/// Appends `bytes` to `out` as JSON text, exactly as a JSON writer would put the array: "[" then the decimal
/// values separated by "," (no blanks), then "]". Written straight to text because a game's flood passes
/// through here at every read, and building a JSON tree of 16,384 numbers first costs several times more.
void append_byte_array(std::string& out, std::span<const std::uint8_t> bytes);

} // namespace varnholt
