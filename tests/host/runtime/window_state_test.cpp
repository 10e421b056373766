// The window-geometry file: round trip, corrupt input and atomic replacement.

#include "runtime/window_state.h"
#include "runtime/window_state_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

class WindowStateFile : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/window-state-XXXXXX";
        // mkdtemp replaces the X characters in the array itself, so the pattern must be writable
        // and is copied to folder_ only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Makes the parent folders first, since a stream does not create them, and truncates an
    // existing file, so a test can reuse one name.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path folder_;
};

// The four flags of the second entry are the opposite of the first one's, so each flag is stored
// once on and once off. The negative coordinate has to survive as well.
const WindowStates sample{
    {"main", {12, -40, 1440, 880, false, true, true, false}},
    {"pop-pane-s1", {2000, 30, 760, 620, true, false, false, true}},
};

TEST_F(WindowStateFile, KeepsEveryKindOfStatePerLabel) {
    // SetUp makes only folder_, so the first save has to create the two folders in between.
    const fs::path file = folder_ / "config" / "com.varnholt.newclient" / ".window-state.json";
    ASSERT_TRUE(save_window_states(file, sample).has_value());
    EXPECT_EQ(load_window_states(file), sample);
    // Replaced whole, with no temporary file left beside it.
    WindowStates changed = sample;
    // The second save holds one entry fewer: had the old content been merged in, the erased label
    // would come back on loading.
    changed.erase("pop-pane-s1");
    changed["main"].maximized = true;
    ASSERT_TRUE(save_window_states(file, changed).has_value());
    EXPECT_EQ(load_window_states(file), changed);
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
}

TEST_F(WindowStateFile, MissingOrCorruptFilesGiveNoStates) {
    EXPECT_TRUE(load_window_states(folder_ / "absent.json").empty());
    // Empty text, text that is not JSON, valid JSON whose top level is not an object, an object
    // cut short, and bytes that are not UTF-8.
    for (const char* text : {"", "not json", "[1,2,3]", "\"main\"", "null", "{\"main\": ", "\xff\xfe"}) {
        write(folder_ / "corrupt.json", text);
        EXPECT_TRUE(load_window_states(folder_ / "corrupt.json").empty()) << text;
    }
}

TEST_F(WindowStateFile, DropsOnlyTheBadEntries) {
    // The same good geometry is used again under the empty label at the end, so there the label
    // alone is the reason to drop the entry. The other objects differ from it in a single field.
    const std::string good = R"({"x":1,"y":2,"width":300,"height":200,"maximized":false,"visible":true,
                                 "decorations":true,"fullscreen":false})";
    const std::string text = R"({"pop-good":)" + good + R"(,
        "pop-string-size": {"x":1,"y":2,"width":"300","height":200,"maximized":false,"visible":true,
                            "decorations":true,"fullscreen":false},
        "pop-zero-width": {"x":1,"y":2,"width":0,"height":200,"maximized":false,"visible":true,
                           "decorations":true,"fullscreen":false},
        "pop-huge": {"x":1e12,"y":2,"width":300,"height":200,"maximized":false,"visible":true,
                     "decorations":true,"fullscreen":false},
        "pop-fraction": {"x":1.5,"y":2,"width":300,"height":200,"maximized":false,"visible":true,
                         "decorations":true,"fullscreen":false},
        "pop-missing-flag": {"x":1,"y":2,"width":300,"height":200,"maximized":false,"visible":true,
                             "decorations":true},
        "pop-flag-as-number": {"x":1,"y":2,"width":300,"height":200,"maximized":0,"visible":true,
                               "decorations":true,"fullscreen":false},
        "pop-not-object": 7,
        "": )" + good + "}";
    write(folder_ / "mixed.json", text);
    const WindowStates states = load_window_states(folder_ / "mixed.json");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.at("pop-good"), (WindowGeometry{1, 2, 300, 200, false, true, true, false}));
}

TEST_F(WindowStateFile, ReportsAFolderThatCannotBeMade) {
    // A plain file in the place of a parent folder makes the creation fail whatever rights the
    // user running the test has, which a read-only folder would not.
    write(folder_ / "blocker", "a file where a folder should be");
    const fs::path file = folder_ / "blocker" / "config" / ".window-state.json";
    const Result<void> saved = save_window_states(file, sample);
    ASSERT_FALSE(saved.has_value());
    EXPECT_TRUE(saved.error().starts_with("Could not save the window positions in " + file.string() + " ("))
        << saved.error();
}

TEST_F(WindowStateFile, StoreWritesWhatChangedAndRestoresIt) {
    const fs::path file = folder_ / ".window-state.json";
    // A corrupt file must neither stop the store from opening nor keep it from being overwritten.
    write(file, "garbage");
    {
        WindowStateStore store(file);
        EXPECT_FALSE(store.saved("main").has_value());
        store.record("main", sample.at("main"));
        store.record("pop-pane-s1", sample.at("pop-pane-s1"));
        // Saved explicitly and checked here, so the result does not depend on what happens when
        // the store goes out of scope.
        ASSERT_TRUE(store.save_now().has_value());
    }
    // A second store on the same path knows nothing of the first one's memory, so these values can
    // only come from the file.
    WindowStateStore reopened(file);
    EXPECT_EQ(reopened.saved("main"), sample.at("main"));
    EXPECT_EQ(reopened.saved("pop-pane-s1"), sample.at("pop-pane-s1"));
    EXPECT_FALSE(reopened.saved("pop-chat").has_value());
}

} // namespace
} // namespace varnholt
