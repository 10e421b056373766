// The interface of this build as the host serves it: the table against the web build output, the page
// policy and the hashes of the injected scripts.

#include "app_context/context.h"
#include "artwork_kinds.h"
#include "asset_names.h"
#include "test_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

namespace varnholt::app_context {
namespace {

namespace fs = std::filesystem;

/// Vite's output names carry an eight-character content hash: "castle-cwd5e4p7.png".
constexpr std::size_t content_hash_length = 8;

// Compares the linked asset table with the files it was made from, which are read from disk again
// at test time. One group of tests checks paths and bytes against the web build output, its
// manifest and the artwork kinds. Another sends requests through serve() and checks the fallback
// to the page shell. The last group hashes the injected scripts afresh and expects the same
// hashes, in the same order, in script_hashes() and in the policy sent with the page. The build
// output on disk must therefore be the one the table was packed from.
std::string sha256_source(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    char text[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return "'sha256-" + std::string(text) + "'";
}

std::vector<std::string> injected_script_hashes() {
    std::vector<fs::path> files;
    // A missing folder counts as having no scripts; without this check directory_iterator would
    // throw.
    if (fs::is_directory(VARNHOLT_INJECT_DIR))
        for (const auto& entry : fs::directory_iterator(VARNHOLT_INJECT_DIR))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    // directory_iterator gives entries in no specified order, so the sort is what makes the list
    // comparable with the table's hashes.
    std::ranges::sort(files);
    std::vector<std::string> hashes;
    for (const fs::path& file : files)
        hashes.push_back(sha256_source(testing::read_bytes(file)));
    return hashes;
}

TEST(AssetTable, HoldsTheWebBuildOutputByteForByte) {
    const auto files = testing::files_under(VARNHOLT_DIST_DIR);
    // These are views of the paths held in `files`, which must outlive them.
    std::vector<std::string_view> expected_paths;
    for (const auto& [path, bytes] : files) {
        expected_paths.push_back(path);
        // lookup() returns an optional, so a path that is absent compares unequal even when the
        // file on disk is empty.
        EXPECT_EQ(AssetTable::lookup(path), bytes) << path;
    }
    EXPECT_EQ(AssetTable::paths(), expected_paths);
    EXPECT_EQ(AssetTable::size(), files.size());
}

TEST(AssetTable, HoldsEveryFileTheManifestNamesAndNothingItDoesNotAllow) {
    const fs::path manifest = fs::path(VARNHOLT_DIST_DIR) / asset_packer::manifest_location;
    const std::vector<std::uint8_t> text = testing::read_bytes(manifest);
    const auto names = asset_packer::AssetNames::from_manifest(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), manifest.string());
    // Stops the test here, because everything below dereferences `names`.
    ASSERT_TRUE(names.has_value()) << names.error();
    const auto paths = AssetTable::paths();
    for (const std::string& named : names->manifest_paths()) {
        // binary_search needs `paths` in sorted order; on an unsorted list it could miss a path
        // that is there.
        EXPECT_TRUE(std::ranges::binary_search(paths, named)) << named;
    }
    for (std::string_view path : paths) {
        EXPECT_TRUE(names->allows(path)) << path;
    }
    // The check against the manifest runs both ways: each path it names must be packed, and each
    // packed path must be allowed. These two are also required by name.
    for (std::string_view fixed : {"/index.html", "/storage-namespace.js"}) {
        EXPECT_TRUE(std::ranges::binary_search(paths, fixed)) << fixed;
    }
    EXPECT_FALSE(AssetTable::lookup("/" + std::string(asset_packer::manifest_location)).has_value());
}

TEST(AssetTable, HoldsOnePicturePerArtworkKind) {
    const auto paths = AssetTable::paths();
    for (std::string_view kind : asset_packer::artwork_kinds) {
        const std::string stem = "/assets/" + std::string(kind) + "-";
        const auto pictures = std::ranges::count_if(paths, [&](std::string_view path) {
            // For "castle" the stem "/assets/castle-" has 15 characters, so a match has 15 + 8 + 4
            // = 27. The length test keeps a longer name that shares the stem, such as
            // "/assets/castle-wall-cwd5e4p7.png", from being counted as a castle.
            return path.starts_with(stem) && path.ends_with(".png") &&
                   path.size() == stem.size() + content_hash_length + std::string_view(".png").size();
        });
        EXPECT_EQ(pictures, 1) << kind;
    }
}

TEST(AssetTable, UnknownPathsAndOtherContentHashesGetTheShell) {
    const auto shell = AssetTable::lookup("/index.html");
    ASSERT_TRUE(shell.has_value());
    const auto paths = AssetTable::paths();
    const auto bundle = std::ranges::find_if(
        paths, [](std::string_view p) { return p.starts_with("/assets/index-") && p.ends_with(".js"); });
    ASSERT_NE(bundle, paths.end());
    std::string other_hash(*bundle);
    // Flipping the lowest bit of the first hash character always gives a different one, such as
    // 'F' to 'G'. The path keeps its length and shape but names a build that is not in the table.
    other_hash[std::string_view("/assets/index-").size()] ^= 1;

    for (const std::string& request :
         {std::string("/"), std::string("/settings"), std::string("/a/b/c/page.html"),
          std::string("/assets/missing.js"), other_hash}) {
        SCOPED_TRACE(request);
        const ServedAsset reply = AssetTable::serve(request);
        // An unknown path is answered with the shell and status 200, not 404, and the type is that
        // of the shell even when the request ended in ".js".
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.path, "/index.html");
        EXPECT_EQ(reply.content_type, "text/html");
        EXPECT_EQ(reply.bytes, *shell);
        ASSERT_TRUE(reply.content_security_policy.has_value());
    }
    // The unaltered bundle path shows that the fallback above came from the changed hash. It also
    // shows that a script is sent without a page policy.
    const ServedAsset script = AssetTable::serve(*bundle);
    EXPECT_EQ(script.path, *bundle);
    EXPECT_EQ(script.content_type, "text/javascript");
    EXPECT_FALSE(script.content_security_policy.has_value());
}

TEST(AssetTable, GuideScreenshotIsThePackedPicture) {
    const ServedAsset reply = AssetTable::serve("/guide/main.jpg");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.content_type, "image/jpeg");
    EXPECT_EQ(reply.bytes, testing::read_bytes(fs::path(VARNHOLT_DIST_DIR) / "guide/main.jpg"));
}

TEST(AssetTable, ScriptHashesAreTheSha256OfTheInjectedScriptsInNameOrder) {
    const std::vector<std::string> expected = injected_script_hashes();
    const auto hashes = AssetTable::script_hashes();
    EXPECT_EQ(std::vector<std::string>(hashes.begin(), hashes.end()), expected);
    for (std::string_view hash : hashes) {
        // A SHA-256 digest is 32 bytes, which base64 writes as 44 characters with padding; the
        // quotes and the "sha256-" prefix add 9, making 53.
        EXPECT_EQ(hash.size(), std::string_view("'sha256-'").size() + 44);
    }
}

TEST(AssetTable, PagesCarryThePolicyWithTheScriptHashesInScriptSrc) {
    const std::string policy(build_context().content_security_policy);
    std::ifstream endpoints(VARNHOLT_ENDPOINTS_FILE);
    const nlohmann::json hosts = nlohmann::json::parse(endpoints);
    // The space or semicolon after each host is part of the search, so a longer host name that
    // merely begins the same way does not match.
    EXPECT_NE(policy.find("connect-src wss://" + hosts.at("liveGameHost").get<std::string>() + " "),
              std::string::npos);
    EXPECT_NE(policy.find(" ws://" + hosts.at("localEngine").get<std::string>() + " "), std::string::npos);
    EXPECT_NE(policy.find("media-src 'self' https://" + hosts.at("mainWebSite").get<std::string>() + ";"),
              std::string::npos);

    const std::string script_src = "script-src 'self' 'wasm-unsafe-eval'";
    std::string page_policy = policy;
    std::string sources;
    for (const std::string& hash : injected_script_hashes())
        sources += " " + hash;
    // The hashes go right behind the fixed script sources, before whatever follows them. With no
    // injected scripts `sources` is empty and the page policy equals the one in the build context.
    page_policy.insert(page_policy.find(script_src) + script_src.size(), sources);
    EXPECT_EQ(AssetTable::serve("/index.html").content_security_policy, page_policy);
}

// An empty list and no list are different answers here: the shell has a list with nothing in it,
// other paths have none. Unlike serve(), page_hashes() does not turn "/" into "/index.html".
TEST(AssetTable, OnlyThePageShellHasAPageHashList) {
    const auto index = AssetTable::page_hashes("/index.html");
    ASSERT_TRUE(index.has_value());
    EXPECT_TRUE(index->empty());
    EXPECT_FALSE(AssetTable::page_hashes("/").has_value());
    EXPECT_FALSE(AssetTable::page_hashes("/storage-namespace.js").has_value());
}

} // namespace
} // namespace varnholt::app_context
