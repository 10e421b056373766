#pragma once
// JSON as it crosses between the pages and the host.

#include <nlohmann/json.hpp>

namespace varnholt {

/// Arguments from the pages, and the replies and event payloads sent to them. Objects keep their fields in
/// the order the host writes them, so a page reads each answer's fields in the order its contract lists them
/// (an update check answers version, current, notes), and a payload one page emits to others arrives as that
/// page wrote it.
using PageJson = nlohmann::ordered_json;

} // namespace varnholt
