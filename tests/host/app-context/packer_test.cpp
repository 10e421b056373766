// What the packer accepts from the web build, and what it refuses.

#include "asset_names.h"
#include "asset_packer.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace varnholt::asset_packer {
namespace {

using testing::TempDir;

/// A manifest shaped as Vite writes it: the entry with its style sheet, pictures and workers, a lazy chunk,
/// a picture of its own, and two workers, one with a WebAssembly asset and one with a lazy chunk of its own.
constexpr std::string_view full_manifest = R"({
  "index.html": {
    "file": "assets/index-Ab3dEf9h.js", "src": "index.html", "isEntry": true,
    "dynamicImports": ["host/window.ts"],
    "css": ["assets/index-Ab3dEf9h.css"],
    "assets": ["assets/castle-Pic12345.png", "assets/lua.worker-0_x-Yz12.js",
               "assets/worldLayout.worker--abc_123.js"]
  },
  "host/window.ts": { "file": "assets/window-q1w2e3r4.js", "isDynamicEntry": true, "imports": ["index.html"] },
  "generated/artwork/castle.png": { "file": "assets/castle-Pic12345.png" },
  "_worker_assets/lua.worker-0_x-Yz12.js": {
    "file": "assets/lua.worker-0_x-Yz12.js", "isWorkerEntry": true, "isWorker": true,
    "assets": ["assets/glue-ZZZZZZZZ.wasm"]
  },
  "_worker_assets/worldLayout.worker--abc_123.js": {
    "file": "assets/worldLayout.worker--abc_123.js", "isWorkerEntry": true, "isWorker": true,
    "dynamicImports": ["_worker_assets/layoutPass-________.js"]
  },
  "_worker_assets/layoutPass-________.js": {
    "file": "assets/layoutPass-________.js", "isWorker": true, "isDynamicEntry": true
  }
})";

/// Every file a build with `full_manifest` holds besides the manifest.
const std::vector<std::string> full_build{"assets/castle-Pic12345.png",
                                          "assets/glue-ZZZZZZZZ.wasm",
                                          "assets/index-Ab3dEf9h.css",
                                          "assets/index-Ab3dEf9h.js",
                                          "assets/layoutPass-________.js",
                                          "assets/lua.worker-0_x-Yz12.js",
                                          "assets/window-q1w2e3r4.js",
                                          "assets/worldLayout.worker--abc_123.js",
                                          "guide/library.jpg",
                                          "guide/main.jpg",
                                          "guide/map.jpg",
                                          "guide/profiles.jpg",
                                          "guide/settings.jpg",
                                          "index.html",
                                          "storage-namespace.js"};

// Each file holds its own name as content, so the comparison of bytes with path below also catches
// contents attached to the wrong file. The expected list is compared whole, which checks names,
// order and count at once.
TEST(AssetPacker, CollectsTheFixedNamesTheGuidePicturesAndEveryFileTheManifestNames) {
    TempDir dist;
    dist.write(std::string(manifest_location), std::string(full_manifest));
    for (const std::string& name : full_build)
        dist.write(name, name);
    const auto files = collect_assets(dist.path());
    // The assertion ends the test here on an error, because the loop below dereferences the
    // result.
    ASSERT_TRUE(files.has_value()) << files.error();
    std::vector<std::string> paths;
    for (const SourceFile& file : *files) {
        // Collected paths start with a slash, the list of names has none: "/index.html" becomes
        // "index.html" before the comparison.
        paths.push_back(file.path.substr(1));
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), file.path.substr(1));
    }
    // The castle picture is named twice in the manifest, under "assets" of the entry and as "file"
    // of its own entry, and still has to come out once. A second copy would make the vectors
    // differ in length.
    EXPECT_EQ(paths, full_build); // in name order, and without the manifest
}

// Each case adds one stray file to a build that is otherwise complete, so the refusal can come
// from that file alone. Most cases are near misses of a named file: the manifest's names have to
// match as whole paths, not by folder, hash length or general shape.
TEST(AssetPacker, RefusesFilesTheManifestDoesNotName) {
    struct Case {
        std::string file;
        std::string why;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"vite.svg", "a file of the public folder that is not a fixed name"},
             {"assets/index-Zz3dEf9h.js", "the entry of an earlier build beside the current one"},
             {"assets/index-Ab3dEf9.js", "a named file with one hash character fewer"},
             {"assets/index-Ab3dEf9h.mjs", "a named file with another extension"},
             {"assets/sub/index-Ab3dEf9h.js", "a named file in a subfolder"},
             {"index-Ab3dEf9h.js", "a named file outside its folder"},
             {".vite/ssr-manifest.json", "another file beside the manifest"},
             {"guide/help.jpg", "a guide picture of no guide page"},
             {"guide/main.png", "a guide picture of the wrong kind"},
         }) {
        SCOPED_TRACE(c.why);
        TempDir dist;
        dist.write(std::string(manifest_location), std::string(full_manifest));
        // The full build is written first because a missing file has an error of its own, which
        // would hide the one expected here.
        for (const std::string& name : full_build)
            dist.write(name, "x");
        dist.write(c.file, "x");
        const auto files = collect_assets(dist.path());
        ASSERT_FALSE(files.has_value());
        // The message shows the path within the application origin, with the leading slash:
        // "vite.svg" on disk is reported as "/vite.svg".
        EXPECT_EQ(files.error(), "The web build output holds \"/" + c.file +
                                     "\", which is not one of the embedded asset names: its manifest does "
                                     "not name it.");
    }
}

// One named file is left out per round. The five names come from different places in the manifest:
// the entry's "css", the "file" of a lazy chunk, a picture, the "assets" of a worker and the
// "file" of a worker's own chunk. A collector that skipped one of these places would miss the gap.
TEST(AssetPacker, RefusesAManifestNamingAFileTheBuildDoesNotHold) {
    // The list holds character pointers, and each round builds a std::string from one, which the
    // comparison with the names and the joining of the message rely on.
    for (const std::string absent :
         {"assets/index-Ab3dEf9h.css", "assets/window-q1w2e3r4.js", "assets/castle-Pic12345.png",
          "assets/glue-ZZZZZZZZ.wasm", "assets/layoutPass-________.js"}) {
        SCOPED_TRACE(absent);
        TempDir dist;
        dist.write(std::string(manifest_location), std::string(full_manifest));
        for (const std::string& name : full_build)
            if (name != absent)
                dist.write(name, "x");
        const auto files = collect_assets(dist.path());
        ASSERT_FALSE(files.has_value());
        EXPECT_EQ(files.error(), "The web build manifest names \"/" + absent +
                                     "\", which the web build output does not hold.");
    }
}

// Covers a manifest that does not parse, one that parses to the wrong types, and one whose names
// could lead out of the build folder. Each refusal has to name the offending key or path.
TEST(AssetPacker, RefusesAManifestThatIsNotVitesShape) {
    struct Case {
        std::string manifest;
        std::string error; // after "The web build manifest \"<file>\" "
    };
    // Starts with the quote that closes the name, so a case gives just the opening quote and the
    // name. For the empty name this yields: names "", which lies outside the web build output.
    const std::string outside = "\", which lies outside the web build output.";
    // "assets//x.js" and "./x.js" would resolve to places inside the folder and are refused all
    // the same, so the spelling of a name counts and not just where it leads. The last case puts a
    // good "file" beside a bad "css" name, which shows that the lists are held to the same rule.
    for (const Case& c : std::initializer_list<Case>{
             {"", "is not valid JSON."},
             {R"({"index.html": {"file": "assets/index-Ab3dEf9h.js"})", "is not valid JSON."},
             {R"(["assets/index-Ab3dEf9h.js"])", "does not hold a JSON object."},
             {R"({"index.html": "assets/index-Ab3dEf9h.js"})",
              "gives the entry \"index.html\" no output file."},
             {R"({"index.html": {"css": ["assets/index-Ab3dEf9h.css"]}})",
              "gives the entry \"index.html\" no output file."},
             {R"({"index.html": {"file": 7}})", "gives the entry \"index.html\" no output file."},
             {R"({"index.html": {"file": "assets/index-Ab3dEf9h.js", "css": "assets/index-Ab3dEf9h.css"}})",
              "lists something other than file names under \"css\" of the entry \"index.html\"."},
             {R"({"w": {"file": "assets/w-Ab3dEf9h.js", "assets": ["assets/glue-ZZZZZZZZ.wasm", null]}})",
              "lists something other than file names under \"assets\" of the entry \"w\"."},
             {R"({"a": {"file": "../outside-Ab3dEf9h.js"}})", "names \"../outside-Ab3dEf9h.js" + outside},
             {R"({"a": {"file": "/etc/passwd"}})", "names \"/etc/passwd" + outside},
             {R"({"a": {"file": "assets/../../x.js"}})", "names \"assets/../../x.js" + outside},
             {R"({"a": {"file": "assets//x.js"}})", "names \"assets//x.js" + outside},
             {R"({"a": {"file": "./x.js"}})", "names \"./x.js" + outside},
             {R"({"a": {"file": ""}})", "names \"" + outside},
             {R"({"a": {"file": "assets/a.js", "css": ["../a.css"]}})", "names \"../a.css" + outside},
         }) {
        SCOPED_TRACE(c.manifest);
        TempDir dist;
        dist.write(std::string(manifest_location), c.manifest);
        // Just index.html is written, though several cases name other files too. The expected
        // errors are still those about the manifest, so its shape has to be judged before the
        // build is searched for the files it names.
        dist.write("index.html", "x");
        const auto files = collect_assets(dist.path());
        ASSERT_FALSE(files.has_value());
        EXPECT_EQ(files.error(),
                  "The web build manifest \"" + (dist.path() / manifest_location).string() + "\" " + c.error);
    }
}

// Tells two situations apart that need different messages: nothing at the manifest's place, and
// something there that is not a file.
TEST(AssetPacker, RefusesABuildWithoutAReadableManifest) {
    TempDir missing;
    // The folder needs some content to exist as a build, so that the missing manifest is the one
    // thing wrong with it.
    missing.write("index.html", "x");
    const auto without = collect_assets(missing.path());
    ASSERT_FALSE(without.has_value());
    EXPECT_EQ(without.error(), "The web build output \"" + missing.path().string() +
                                   "\" has no manifest \".vite/manifest.json\"; Vite writes it when "
                                   "build.manifest is on.");

    TempDir folder;
    // Writing a file below the manifest's own name makes TempDir create a folder with that name,
    // which exists but cannot be read as a manifest.
    folder.write(std::string(manifest_location) + "/index.html", "x");
    const auto unreadable = collect_assets(folder.path());
    ASSERT_FALSE(unreadable.has_value());
    EXPECT_EQ(unreadable.error(), "The web build manifest \"" + (folder.path() / manifest_location).string() +
                                      "\" is not a regular file.");
}

// The path lies in a fresh temporary folder in which nothing was created, so "dist" is certain not
// to exist.
TEST(AssetPacker, RefusesAMissingFolder) {
    TempDir parent;
    const auto files = collect_assets(parent.path() / "dist");
    ASSERT_FALSE(files.has_value());
    EXPECT_EQ(files.error(),
              "The web build output \"" + (parent.path() / "dist").string() + "\" is not a folder.");
}

// The list goes straight to pack, since a folder on disk cannot hold two files with one path. The
// contents differ, 1 and 2, so the paths alone decide.
TEST(AssetPacker, RefusesTwoEntriesWithOnePath) {
    const auto image = pack({{"/index.html", {1}}, {"/index.html", {2}}});
    ASSERT_FALSE(image.has_value());
    EXPECT_EQ(image.error(), "Two assets have the same path \"/index.html\".");
}

} // namespace
} // namespace varnholt::asset_packer
