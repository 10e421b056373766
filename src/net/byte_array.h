#pragma once
// Bytes as the pages send them to the host: JSON arrays of integers 0 to 255.

#include "lib/page_json.h"
#include "lib/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnholt {

/// The bytes of a JSON array whose every item is an integer from 0 to 255. Anything else fails with a
/// sentence naming the first offending item, and no byte is taken.
Result<std::vector<std::uint8_t>> bytes_from_json(const PageJson& value);

} // namespace varnholt
