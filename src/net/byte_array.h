#pragma once
// Bytes as they cross between the pages and the host: JSON arrays of integers 0 to 255.

#include "lib/result.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

namespace varnholt {

/// The bytes of a JSON array whose every item is an integer from 0 to 255. Anything else fails with a
/// sentence naming the first offending item, and no byte is taken.
Result<std::vector<std::uint8_t>> bytes_from_json(const nlohmann::json& value);

nlohmann::json bytes_to_json(std::span<const std::uint8_t> bytes);

} // namespace varnholt
