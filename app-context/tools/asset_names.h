#pragma once
// The names the web build may put into the embedded table. Every file has a slot of its own: the page
// shell, the storage-namespace script, the content-hashed bundles and workers, one picture per artwork kind
// and one screenshot per guide page. A file that fits no slot is a mistake of the build, not an asset.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::asset_packer {

/// The number of slots: the most files one interface build can embed.
std::size_t asset_slot_count();

/// The slot this path (absolute within the application origin, "/assets/index-0Ab_9-xZ.js") fills.
std::optional<std::size_t> asset_slot(std::string_view path);

/// The slot's name pattern, "<h>" standing for the eight-character content hash.
std::string asset_slot_pattern(std::size_t slot);

} // namespace varnholt::asset_packer
