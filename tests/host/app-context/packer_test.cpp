// What the packer accepts from the web build, and what it refuses.

#include "artwork_kinds.h"
#include "asset_names.h"
#include "asset_packer.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace varnholt::asset_packer {
namespace {

using testing::TempDir;

/// Every name the interface may embed, one per slot, with made-up content hashes.
std::vector<std::string> every_asset_name() {
    std::vector<std::string> names{"index.html",
                                   "storage-namespace.js",
                                   "assets/index-Ab3dEf9h.js",
                                   "assets/index-Ab3dEf9h.css",
                                   "assets/lua.worker-0_x-Yz12.js",
                                   "assets/glue-ZZZZZZZZ.wasm",
                                   "assets/worldLayout.worker--abc_123.js",
                                   "assets/worldExport.worker-W0rld_Ex.js",
                                   "assets/regexVerdicts.worker-k9m8n7b6.js",
                                   "assets/window-q1w2e3r4.js",
                                   "assets/webviewWindow-Q1W2E3R4.js",
                                   "assets/dpi-________.js"};
    for (std::string_view kind : artwork_kinds)
        names.push_back("assets/" + std::string(kind) + "-Pic12345.png");
    for (const char* key : {"main", "settings", "map", "profiles", "library"})
        names.push_back(std::string("guide/") + key + ".jpg");
    return names;
}

TEST(AssetPacker, AcceptsOneFileForEachOfThe57Names) {
    TempDir dist;
    for (const std::string& name : every_asset_name())
        dist.write(name, name);
    const auto files = collect_assets(dist.path());
    ASSERT_TRUE(files.has_value()) << files.error();
    ASSERT_EQ(files->size(), 57u);
    EXPECT_EQ(asset_slot_count(), 57u);
    for (const SourceFile& file : *files)
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), file.path.substr(1));
}

TEST(AssetPacker, RefusesNamesOutsideTheAssetList) {
    struct Case {
        std::vector<std::string> files;
        std::string error;
    };
    const std::string not_a_name = "which is not one of the embedded asset names.";
    for (const Case& c : std::initializer_list<Case>{
             {{"index.html", "vite.svg"}, "\"/vite.svg\", " + not_a_name},
             {{".vite/manifest.json"}, "\"/.vite/manifest.json\", " + not_a_name},
             {{"assets/index-Ab3dEf9.js"}, "\"/assets/index-Ab3dEf9.js\", " + not_a_name}, // hash too short
             {{"assets/index-Ab3dEf9hh.js"}, "\"/assets/index-Ab3dEf9hh.js\", " + not_a_name}, // too long
             {{"assets/index-Ab3d.f9h.js"}, "\"/assets/index-Ab3d.f9h.js\", " + not_a_name},
             {{"assets/index.js"}, "\"/assets/index.js\", " + not_a_name},
             {{"assets/index-Ab3dEf9h.mjs"}, "\"/assets/index-Ab3dEf9h.mjs\", " + not_a_name},
             {{"assets/castle-Ab3dEf9h.jpg"}, "\"/assets/castle-Ab3dEf9h.jpg\", " + not_a_name},
             {{"assets/palace-Ab3dEf9h.png"}, "\"/assets/palace-Ab3dEf9h.png\", " + not_a_name},
             {{"assets/sub/index-Ab3dEf9h.js"}, "\"/assets/sub/index-Ab3dEf9h.js\", " + not_a_name},
             {{"castle-Ab3dEf9h.png"}, "\"/castle-Ab3dEf9h.png\", " + not_a_name},
             {{"guide/help.jpg"}, "\"/guide/help.jpg\", " + not_a_name},
             {{"guide/main.png"}, "\"/guide/main.png\", " + not_a_name},
             {{"assets/index-Ab3dEf9h.js", "assets/index-Zz3dEf9h.js"},
              "both \"/assets/index-Ab3dEf9h.js\" and \"/assets/index-Zz3dEf9h.js\"; only one file may be "
              "named "
              "/assets/index-<h>.js."},
         }) {
        SCOPED_TRACE(c.files.back());
        TempDir dist;
        for (const std::string& name : c.files)
            dist.write(name, "x");
        const auto files = collect_assets(dist.path());
        ASSERT_FALSE(files.has_value());
        EXPECT_NE(files.error().find(c.error), std::string::npos) << files.error();
    }
}

TEST(AssetPacker, RefusesAMissingFolder) {
    TempDir parent;
    const auto files = collect_assets(parent.path() / "dist");
    ASSERT_FALSE(files.has_value());
    EXPECT_EQ(files.error(),
              "The web build output \"" + (parent.path() / "dist").string() + "\" is not a folder.");
}

TEST(AssetPacker, RefusesTwoEntriesWithOnePath) {
    const auto image = pack({{"/index.html", {1}}, {"/index.html", {2}}});
    ASSERT_FALSE(image.has_value());
    EXPECT_EQ(image.error(), "Two assets have the same path \"/index.html\".");
}

} // namespace
} // namespace varnholt::asset_packer
