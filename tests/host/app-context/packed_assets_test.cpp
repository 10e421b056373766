// The asset table type over tables packed in the test: round trips, the fallback order, corrupt entries.

#include "app_context/packed_assets.h"
#include "asset_packer.h"
#include "test_files.h"

#include <array>
#include <gtest/gtest.h>
#include <random>

namespace varnholt::app_context {
namespace {

using testing::bytes_of;

// Packs small sets of files in memory and reads them back through PackedAssets, so that
// compression, path lookup, the serving order and damaged data can be tested without the real
// interface. PackedTable runs the packer and keeps its output, and table() hands that output to
// the type under test. Tests that need damage change the blob or an entry first and call table()
// afterwards. File contents come from seeded generators or fixed text, so a failure repeats on the
// next run. This policy text is only passed through serve() and compared, never interpreted.
constexpr std::string_view page_policy = "default-src 'self'; script-src 'self' 'sha256-test='";

/// A table packed from files given in memory, whose blob and entries a test may damage.
class PackedTable {
  public:
    explicit PackedTable(const std::map<std::string, std::vector<std::uint8_t>>& files,
                         asset_packer::Compression compression = asset_packer::Compression::smallest) {
        std::vector<asset_packer::SourceFile> sources;
        for (const auto& [path, bytes] : files)
            sources.push_back({path, bytes});
        auto image = asset_packer::pack(sources, compression);
        // A packing error is thrown, since a constructor cannot return it; GoogleTest reports the
        // exception as a failure of the running test.
        if (!image)
            throw std::runtime_error(image.error());
        image_ = std::move(*image);
        // The entries are made after the image has reached its final place, from the slots held
        // there, and keep the slot order. The displacements and the seed were produced together
        // with that order, so the entries should not be sorted or filtered here.
        for (const asset_packer::PackedSlot& slot : image_.slots)
            entries_.push_back({slot.path, slot.offset, slot.size});
    }
    PackedTable(const PackedTable&) = delete;
    PackedTable& operator=(const PackedTable&) = delete;

    // Take the table after any damage is done: growing the blob may move its storage, and a table
    // that refers to the old storage would be left dangling.
    PackedAssets table() const { return {image_.blob, entries_, image_.displacements, image_.seed}; }
    std::vector<std::uint8_t>& blob() { return image_.blob; }
    // Gives write access to the entry, so a test can falsify its offset or size. An unknown path
    // throws, which keeps a misspelt one from quietly damaging nothing.
    PackedEntry& entry(std::string_view path) {
        for (PackedEntry& e : entries_)
            if (e.path == path)
                return e;
        throw std::runtime_error("no such entry");
    }

  private:
    asset_packer::PackedImage image_;
    std::vector<PackedEntry> entries_;
};

// The standard fixes the output of mt19937 for a given seed, so the bytes are the same on every
// platform. Keeping the low byte of each number avoids the standard distributions, whose results
// may differ between libraries.
std::vector<std::uint8_t> random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// The content of "/index.html" in each table below that has one, so a reply with these bytes is
// known to be the shell.
const std::vector<std::uint8_t> shell =
    bytes_of("<!doctype html><title>Shell</title><div id=\"root\"></div>");

/// A script of `count` bytes drawn from a small vocabulary: compressible as a bundle is, and by the highest
/// quality noticeably more than by a quick one.
std::vector<std::uint8_t> script_text(std::size_t count, unsigned seed) {
    static constexpr std::array<std::string_view, 12> words{"const ", "return ",   "function(", "props",
                                                            ".value", "=>",        "{",         "}",
                                                            ";\n",    "useStore(", "0x1f",      "null"};
    std::mt19937 generator(seed);
    std::string text;
    while (text.size() < count)
        text += words[generator() % words.size()];
    // The loop stops at or just past `count`, since it adds whole words; the cut makes the length
    // exact, if need be in the middle of a word.
    text.resize(count);
    return bytes_of(text);
}

TEST(PackedAssets, LookupReturnsExactlyThePackedBytesAtEitherCompression) {
    const std::map<std::string, std::vector<std::uint8_t>> files{
        {"/index.html", shell},
        {"/guide/main.jpg", random_bytes(300'000, 1)}, // incompressible, like a picture
        {"/assets/zeros.wasm",
         std::vector<std::uint8_t>(2'000'000, 0)}, // outgrows its first buffer many times
        {"/assets/index-Fx7_ab-Z.js", script_text(100'000, 5)},
        {"/storage-namespace.js", {}},
    };
    // Both settings must give the same bytes back through the same reader, which is not told which
    // one was used.
    for (const auto compression : {asset_packer::Compression::smallest, asset_packer::Compression::quick}) {
        SCOPED_TRACE(compression == asset_packer::Compression::quick ? "quick" : "smallest");
        PackedTable packed(files, compression);
        const PackedAssets table = packed.table();
        for (const auto& [path, bytes] : files) {
            const auto found = table.lookup(path);
            // An empty file must be found and have no bytes, which is not the same as being
            // missing, so presence is checked before content.
            ASSERT_TRUE(found.has_value()) << path;
            EXPECT_EQ(*found, bytes) << path;
        }
        // The paths are expected in sorted order, which callers that use binary search on such a
        // list depend on.
        EXPECT_EQ(table.paths(),
                  (std::vector<std::string_view>{"/assets/index-Fx7_ab-Z.js", "/assets/zeros.wasm",
                                                 "/guide/main.jpg", "/index.html", "/storage-namespace.js"}));
    }
}

TEST(PackedAssets, TheShippedCompressionIsTheDefaultAndTheSmallest) {
    const std::vector<asset_packer::SourceFile> files{{"/assets/index-Fx7_ab-Z.js", script_text(200'000, 6)}};
    const auto by_default = asset_packer::pack(files);
    const auto smallest = asset_packer::pack(files, asset_packer::Compression::smallest);
    const auto quick = asset_packer::pack(files, asset_packer::Compression::quick);
    ASSERT_TRUE(by_default && smallest && quick);
    // Equal blobs show two things: leaving the argument out means `smallest`, and packing the same
    // input twice gives the same output.
    EXPECT_EQ(by_default->blob, smallest->blob);
    EXPECT_LT(smallest->blob.size(), quick->blob.size());
}

TEST(PackedAssets, EveryKeyFindsItsOwnEntryAndNearMissesFindNothing) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    // The keys run from chunk0 to chunk299 and differ only in the number, so the lookup has to
    // separate many similar paths. It also makes chunk300, used below, the first one that does not
    // exist.
    for (int i = 0; i < 300; ++i)
        files["/assets/chunk" + std::to_string(i) + "-Ab3dEf9h.js"] =
            bytes_of("export default " + std::to_string(i) + ";");
    PackedTable packed(files);
    const PackedAssets table = packed.table();
    for (const auto& [path, bytes] : files) {
        const PackedEntry* entry = table.find(path);
        ASSERT_NE(entry, nullptr) << path;
        EXPECT_EQ(entry->path, path);
        EXPECT_EQ(table.lookup(path), bytes);
    }
    // A hashed lookup can land on an entry for any input, so find() has to confirm the whole path.
    // These differ from a real key by a missing character, a trailing space, letter case or a
    // number just out of range. "" and "/" find nothing either, because the fallbacks belong to
    // serve().
    for (std::string_view miss : {"/assets/chunk1-Ab3dEf9h.j", "/assets/chunk1-Ab3dEf9h.js ",
                                  "/ASSETS/chunk1-Ab3dEf9h.js", "/assets/chunk300-Ab3dEf9h.js", "", "/"})
        EXPECT_EQ(table.find(miss), nullptr) << miss;
}

TEST(PackedAssets, ServeTriesThePathThenHtmlThenFolderIndexThenTheShell) {
    const std::map<std::string, std::vector<std::uint8_t>> files{
        {"/index.html", shell},
        {"/about.html", bytes_of("<p>about</p>")},
        {"/docs/index.html", bytes_of("<p>docs</p>")},
        {"/assets/index-Fx7_ab-Z.js", bytes_of("console.log(1);")},
        {"/assets/index-Fx7_ab-Z.css", bytes_of("body{}")},
        {"/guide/map.jpg", random_bytes(1000, 2)},
    };
    PackedTable packed(files);
    const PackedAssets table = packed.table();
    struct Case {
        std::string_view request, served, content_type;
    };
    // "/about" is not packed, so "/about.html" answers; "/docs" has neither itself nor
    // "/docs.html", so "/docs/index.html" does. What matches none of these gets the shell. The
    // content type follows the file served, not the one asked for, so "/deep/er/nowhere.js" is
    // text/html.
    for (const Case& c : std::initializer_list<Case>{
             {"/assets/index-Fx7_ab-Z.js", "/assets/index-Fx7_ab-Z.js", "text/javascript"},
             {"/assets/index-Fx7_ab-Z.css", "/assets/index-Fx7_ab-Z.css", "text/css"},
             {"/guide/map.jpg", "/guide/map.jpg", "image/jpeg"},
             {"/about", "/about.html", "text/html"},
             {"/docs", "/docs/index.html", "text/html"},
             {"/index", "/index.html", "text/html"},
             {"/", "/index.html", "text/html"},
             {"", "/index.html", "text/html"},
             {"/nowhere", "/index.html", "text/html"},
             {"/deep/er/nowhere.js", "/index.html", "text/html"},
             {"/assets/index-Xx7_ab-Z.js", "/index.html", "text/html"}, // another content hash
         }) {
        SCOPED_TRACE(c.request);
        const ServedAsset reply = table.serve(c.request, page_policy);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.path, c.served);
        EXPECT_EQ(reply.content_type, c.content_type);
        EXPECT_EQ(reply.bytes, files.at(std::string(c.served)));
        // The policy goes with every HTML reply, not just with the shell, and is left out for
        // scripts, styles and pictures.
        const std::optional<std::string> policy =
            c.content_type == "text/html" ? std::optional<std::string>(page_policy) : std::nullopt;
        EXPECT_EQ(reply.content_security_policy, policy);
    }
}

TEST(PackedAssets, CorruptEntryIsMissingAndTheShellIsServedInstead) {
    const std::string bundle = "/assets/index-Fx7_ab-Z.js";
    struct Damage {
        const char* name;
        void (*apply)(PackedTable&, const std::string&);
    };
    // Each kind of damage hits only the bundle and starts from a freshly packed table, so the
    // cases cannot add up. The lambdas capture nothing, which is what lets them convert to the
    // plain function pointer in Damage.
    for (const Damage& damage : std::initializer_list<Damage>{
             {"cut short", [](PackedTable&t, const std::string&p) { t.entry(p).size -= 1; }},
             {"overwritten",
              [](PackedTable&t, const std::string&p) {
                  const PackedEntry& e = t.entry(p);
                  // 0xff is written over exactly this entry's packed bytes, leaving offset and
                  // size correct, so the fault can only be found while unpacking.
                  std::fill_n(t.blob().begin() + static_cast<std::ptrdiff_t>(e.offset), e.size, 0xff);
              }},
             {"followed by stray bytes",
              [](PackedTable&t, const std::string&p) {
                  // The added byte keeps the lengthened entry inside the blob even if the bundle
                  // is stored last. The entry is then refused for the data after its end, not for
                  // its range.
                  t.blob().push_back(0);
                  t.entry(p).size += 1;
              }},
             {"outside the blob",
              [](PackedTable&t, const std::string&p) { t.entry(p).offset = t.blob().size(); }},
         }) {
        SCOPED_TRACE(damage.name);
        const std::map<std::string, std::vector<std::uint8_t>> files{
            {"/index.html", shell},
            {bundle, random_bytes(5000, 3)},
            {"/guide/main.jpg", random_bytes(5000, 4)}};
        PackedTable packed(files);
        damage.apply(packed, bundle);
        const PackedAssets table = packed.table();
        // lookup() reports a damaged entry as missing instead of returning part of the file, and
        // serve() then goes on to the shell as for an unknown path.
        EXPECT_FALSE(table.lookup(bundle).has_value());
        const ServedAsset reply = table.serve(bundle, page_policy);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.path, "/index.html");
        EXPECT_EQ(reply.bytes, shell);
        // Damage to one entry must not affect its neighbours.
        EXPECT_EQ(table.lookup("/guide/main.jpg"), files.at("/guide/main.jpg"));
    }
}

// The reply when even the shell cannot be served: a short text body with an empty path, and no
// page policy because it is not a page.
void expect_not_found(const ServedAsset& reply) {
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.path, "");
    EXPECT_EQ(reply.content_type, "text/plain");
    EXPECT_FALSE(reply.bytes.empty());
    EXPECT_FALSE(reply.content_security_policy.has_value());
}

TEST(PackedAssets, CorruptOrMissingShellAnswersNotFound) {
    {
        PackedTable packed({{"/index.html", shell}, {"/storage-namespace.js", bytes_of("void 0;")}});
        // Half of the packed data cannot be unpacked, so the last fallback fails as well. Asking
        // for the shell by name gives the same 404 as "/", while an intact file in the same table
        // is still served.
        packed.entry("/index.html").size /= 2;
        const PackedAssets table = packed.table();
        expect_not_found(table.serve("/", page_policy));
        expect_not_found(table.serve("/index.html", page_policy));
        EXPECT_EQ(table.serve("/storage-namespace.js", page_policy).status, 200);
    }
    {
        PackedTable packed({{"/storage-namespace.js", bytes_of("void 0;")}});
        expect_not_found(packed.table().serve("/pop-out", page_policy));
    }
    // A default-constructed table has no entries at all, so the lookup must cope with a size of
    // zero before it computes any position.
    expect_not_found(PackedAssets{}.serve("/index.html", page_policy));
    EXPECT_FALSE(PackedAssets{}.lookup("/index.html").has_value());
}

// The last dot decides, so "lua.worker-Ab3dEf9h.js" is a script. A dot in a folder name does not
// count: "/v1.0/LICENSE" has no extension and gets the general binary type, like "/LICENSE".
TEST(ContentType, FollowsTheExtensionOfTheName) {
    for (const auto& [path, type] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"/index.html", "text/html"},
             {"/assets/lua.worker-Ab3dEf9h.js", "text/javascript"},
             {"/assets/index-Ab3dEf9h.css", "text/css"},
             {"/assets/glue-Ab3dEf9h.wasm", "application/wasm"},
             {"/assets/sea-Ab3dEf9h.png", "image/png"},
             {"/guide/map.jpg", "image/jpeg"},
             {"/data.json", "application/json"},
             {"/icon.svg", "image/svg+xml"},
             {"/LICENSE", "application/octet-stream"},
             {"/v1.0/LICENSE", "application/octet-stream"},
         })
        EXPECT_EQ(content_type_of(path), type) << path;
}

} // namespace
} // namespace varnholt::app_context
