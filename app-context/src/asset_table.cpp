/*
 * Binds the static asset interface to the one embedded table: lookups, replies, size and paths go
 * to that table, while the script and page hashes come from the generated data.
 */
#include "app_context/context.h"
#include "app_context/packed_assets.h"
#include "generated.h"

#include <algorithm>

namespace varnholt::app_context {

std::optional<std::vector<std::uint8_t>> AssetTable::lookup(std::string_view path) {
    return packed::embedded_assets.lookup(path);
}

ServedAsset AssetTable::serve(std::string_view request_path) {
    // Pages get the policy that already includes the script hashes, not the text as configured.
    return packed::embedded_assets.serve(request_path, generated::page_content_security_policy);
}

std::size_t AssetTable::size() {
    return packed::embedded_assets.slots.size();
}

std::vector<std::string_view> AssetTable::paths() {
    return packed::embedded_assets.paths();
}

std::span<const std::string_view> AssetTable::script_hashes() {
    return generated::script_hashes;
}

std::optional<std::span<const std::string_view>> AssetTable::page_hashes(std::string_view path) {
    const auto found = std::ranges::find(generated::page_hashes, path, &generated::PageHashes::page);
    // An unlisted page yields nothing, which callers can tell apart from a listed page with an
    // empty list.
    if (found == generated::page_hashes.end())
        return std::nullopt;
    return found->hashes;
}

} // namespace varnholt::app_context
