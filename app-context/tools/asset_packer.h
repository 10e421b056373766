#pragma once
// Packs a folder of web build output into one brotli-compressed blob behind a perfect hash, and writes
// the blob, the assembler file that links it in and the C++ table that describes it.

#include "lib/result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::asset_packer {

struct SourceFile {
    std::string path; // absolute within the application origin: "/assets/index-0Ab_9-xZ.js"
    std::vector<std::uint8_t> bytes;
};

/// Every file under `root` that the build's manifest ("<root>/.vite/manifest.json") names or that has a
/// fixed asset name; the manifest itself is read, not collected. A missing or malformed manifest, a file it
/// does not name (a leftover of an earlier build) and a file it names that is absent are each refused with
/// a sentence.
Result<std::vector<SourceFile>> collect_assets(const std::filesystem::path& root);

struct PackedSlot {
    std::string path;
    std::size_t offset;
    std::size_t size;
};

struct PackedImage {
    std::vector<std::uint8_t> blob;
    std::vector<PackedSlot> slots; // in hash order
    std::vector<std::uint32_t> displacements;
    std::uint64_t seed = 0;
    std::size_t plain_bytes = 0;
};

/// How hard the packer compresses. `smallest` is what the client ships with; `quick`, a hundred times faster
/// and about 3% larger, is for builds that never leave the machine (the demo, the sanitizer build), whose
/// tables the same decoder reads.
enum class Compression { smallest, quick };

/// Compresses every file (text and pictures alike) and lays them out behind a perfect hash.
Result<PackedImage> pack(const std::vector<SourceFile>& files,
                         Compression compression = Compression::smallest);

/// Writes "<name>.bin", "<name>.S" and "<name>.cpp" into `out_dir`; the C++ file defines
/// `varnholt::app_context::packed::<name>`, a `PackedAssets` over the blob.
Result<void> write_sources(const PackedImage& image, const std::filesystem::path& out_dir,
                           const std::string& name);

} // namespace varnholt::asset_packer
