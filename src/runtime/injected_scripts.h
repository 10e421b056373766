#pragma once
// The scripts the host injects into every page at document start, embedded in the executable from the files
// of src/runtime/inject/ (in name order) exactly as they are written there. The page policy lists the
// SHA-256 of each file, so they must reach the page byte for byte.

#include <span>
#include <string_view>

namespace varnholt {

struct InjectedScript {
    std::string_view name;   // the file name, e.g. "host.js"
    std::string_view source; // the file's bytes; a NUL follows them in memory
};

std::span<const InjectedScript> injected_scripts();

} // namespace varnholt
