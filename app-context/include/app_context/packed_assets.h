#pragma once
// A table of brotli-compressed files behind a perfect hash (hash and displace), as the asset packer lays it
// out. The embedded interface is one such table; tests build others from fixture folders.
//
// Lookup: the path's hash under `seed` picks a bucket, the bucket's displacement seeds a second hash that
// picks the slot, and the slot's stored path must equal the path, so an unknown path costs two hashes and
// one comparison and never matches by accident.

#include "app_context/context.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace varnholt::app_context {

/// One file of the table: its path and where its compressed bytes lie in the blob.
struct PackedEntry {
    std::string_view path;
    std::size_t offset;
    std::size_t size;
};

/// The hash both the packer and the lookup use: FNV-1a over the path, started from the seed and finished
/// with a 64-bit mixer so that nearby seeds give unrelated values.
constexpr std::uint64_t asset_path_hash(std::string_view path, std::uint64_t seed) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
    for (char c : path) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

struct PackedAssets {
    std::span<const std::uint8_t> blob;
    std::span<const PackedEntry> slots;           // one per file, in hash order
    std::span<const std::uint32_t> displacements; // one per bucket
    std::uint64_t seed;

    /// The entry stored under exactly this path, if any.
    [[nodiscard]] const PackedEntry* find(std::string_view path) const;
    /// The entry's bytes, freshly decompressed; nothing when the path is unknown or the bytes are corrupt.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> lookup(std::string_view path) const;
    /// The reply to a request of the application scheme, with the fallback order of `AssetTable::serve`.
    /// `page_policy` goes with HTML replies.
    [[nodiscard]] ServedAsset serve(std::string_view request_path, std::string_view page_policy) const;
    /// Every stored path, sorted.
    [[nodiscard]] std::vector<std::string_view> paths() const;
};

namespace packed {
/// The interface of this build, packed from the web build output.
extern const PackedAssets embedded_assets;
} // namespace packed

/// The media type of a file, from the extension of its path.
std::string_view content_type_of(std::string_view path);

} // namespace varnholt::app_context
