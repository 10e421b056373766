/*
 * Gives each of n distinct keys its own slot among n. A first hash with the seed sorts the keys
 * into n buckets, then each filled bucket gets a displacement, used as the seed of a second hash,
 * that sends its keys to free slots. A lookup repeats both hashes modulo n, so a change to either
 * has to be made on both sides.
 */
#include "perfect_hash.h"

#include "app_context/packed_assets.h"

#include <algorithm>
#include <numeric>

namespace varnholt::asset_packer {

namespace {

using app_context::asset_path_hash;

// With as many buckets as keys most buckets hold one key or none, so a displacement for each is found within
// a few hundred tries even for the last buckets; the limits only guard against a pathological seed.
constexpr std::uint32_t displacement_limit = 1u << 20;
constexpr std::uint64_t seed_attempts = 64;

// A failed attempt leaves `out` half filled; the next one resets all of it.
bool try_seed(std::span<const std::string> keys, std::uint64_t seed, PerfectHash& out) {
    const std::size_t n = keys.size();
    std::vector<std::vector<std::size_t>> buckets(n);
    for (std::size_t i = 0; i < n; ++i)
        buckets[asset_path_hash(keys[i], seed) % n].push_back(i);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Fullest buckets first, while most slots are still free.
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t b) { return buckets[b].size(); });

    std::vector<bool> taken(n, false);
    out.seed = seed;
    out.displacements.assign(n, 0);
    out.slot_of_key.assign(n, 0);
    std::vector<std::size_t> chosen;
    for (std::size_t b : order) {
        // The buckets are sorted by size, so the rest are empty too. They keep displacement 0,
        // which a filled bucket never gets because tries start at 1.
        if (buckets[b].empty())
            break;
        bool placed = false;
        for (std::uint32_t d = 1; d < displacement_limit && !placed; ++d) {
            chosen.clear();
            // Slots are collected in `chosen` and marked as taken only once the whole bucket fits,
            // so a failed try leaves no trace.
            placed = std::ranges::all_of(buckets[b], [&](std::size_t key) {
                const std::size_t slot = asset_path_hash(keys[key], d) % n;
                if (taken[slot] || std::ranges::find(chosen, slot) != chosen.end())
                    return false;
                chosen.push_back(slot);
                return true;
            });
            if (placed) {
                out.displacements[b] = d;
                for (std::size_t k = 0; k < chosen.size(); ++k) {
                    taken[chosen[k]] = true;
                    out.slot_of_key[buckets[b][k]] = chosen[k];
                }
            }
        }
        if (!placed)
            return false;
    }
    return true;
}

} // namespace

Result<PerfectHash> build_perfect_hash(std::span<const std::string> keys) {
    std::vector<std::string> sorted(keys.begin(), keys.end());
    std::ranges::sort(sorted);
    // Equal keys hash alike under every seed and displacement, so the search could never separate
    // them.
    if (std::ranges::adjacent_find(sorted) != sorted.end())
        return fail("Two assets have the same path \"" + *std::ranges::adjacent_find(sorted) + "\".");
    PerfectHash result;
    if (keys.empty())
        return result;
    for (std::uint64_t seed = 0; seed < seed_attempts; ++seed)
        if (try_seed(keys, seed, result))
            return result;
    return fail("No perfect hash was found for the " + std::to_string(keys.size()) + " asset paths.");
}

} // namespace varnholt::asset_packer
