#pragma once
// Builds the hash-and-displace table that `PackedAssets::find` reads (app_context/packed_assets.h).

#include "lib/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnholt::asset_packer {

struct PerfectHash {
    std::uint64_t seed = 0;
    std::vector<std::uint32_t> displacements; // one per bucket
    std::vector<std::size_t> slot_of_key;     // the slot of keys[i]
};

/// A minimal perfect hash of distinct keys: n keys fill n slots, one each.
Result<PerfectHash> build_perfect_hash(std::span<const std::string> keys);

} // namespace varnholt::asset_packer
