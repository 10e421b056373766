// A fixture folder packed by pack_assets at build time and linked in the way the interface is: the
// generated table and the blob must give back the files byte for byte.

#include "app_context/packed_assets.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace varnholt::app_context::packed {
extern const PackedAssets fixture_assets;
}

namespace varnholt::app_context {
namespace {

TEST(LinkedAssetTable, HoldsEveryFixtureFileByteForByte) {
    const auto files = testing::files_under(VARNHOLT_FIXTURE_DIR);
    std::vector<std::string_view> expected_paths;
    for (const auto& [path, bytes] : files) {
        expected_paths.push_back(path);
        EXPECT_EQ(packed::fixture_assets.lookup(path), bytes) << path;
    }
    EXPECT_EQ(packed::fixture_assets.paths(), expected_paths);
}

TEST(LinkedAssetTable, ServesAnEmptyFileAsAnEmptySuccess) {
    const ServedAsset reply = packed::fixture_assets.serve("/storage-namespace.js", "policy");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.path, "/storage-namespace.js");
    EXPECT_TRUE(reply.bytes.empty());
}

} // namespace
} // namespace varnholt::app_context
