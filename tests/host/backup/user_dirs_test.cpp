/*
 * Feeds short user-dirs texts to parse_user_dir and compares the folder it returns with the
 * expected path. One table covers quoting, escapes, spacing, repeated entries and texts that yield
 * no folder, all with /home/ada as home. Two further tests take what the table cannot express: a
 * NUL byte inside the value, and a call without a home folder.
 */
#include "backup/user_folders.h"

#include <gtest/gtest.h>

namespace varnholt::backup {
namespace {

struct UserDirCase {
    const char* file_text;
    std::optional<std::string> expected;
};

TEST(UserDirs, ReadsTheDocumentsEntryAsXdgUserDirsDoes) {
    const std::filesystem::path home = "/home/ada";
    const UserDirCase cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/ada/Documents"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers\"", "/srv/papers"},
        {"  \tXDG_DOCUMENTS_DIR \t= \t\"$HOME/My Documents\"  # note\n", "/home/ada/My Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Quote\\\"d \\\\ back\\slash\"", "/home/ada/Quote\"d \\ backslash"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dok\xC3\xBCmente/\"\r\n", "/home/ada/Dok\xC3\xBCmente/"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Unclosed", "/home/ada/Unclosed"},
        // the last well-formed entry wins; malformed ones are skipped
        {"XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n", "/home/ada/Second"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Kept\"\nXDG_DOCUMENTS_DIR=\"relative/path\"\n", "/home/ada/Kept"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Kept\"\nXDG_DOCUMENTS_DIR=$HOME/Unquoted\n", "/home/ada/Kept"},
        // no entry, other entries, comments and near-misses
        {"", std::nullopt},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", std::nullopt},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIRS=\"$HOME/Documents\"\n", std::nullopt},
        {"xdg_documents_dir=\"$HOME/Documents\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"Documents\"\n", std::nullopt},
        // pointing the entry at the home folder disables it
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_text);
        const auto found = parse_user_dir(c.file_text, "DOCUMENTS", home);
        // Compared as text, because path equality goes element by element and would let a doubled
        // slash pass as a single one.
        EXPECT_EQ(found ? std::optional<std::string>(found->string()) : std::nullopt, c.expected);
    }
}

TEST(UserDirs, NulInsideTheValueIsRefused) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length, so the bytes after the NUL reach the parser. A plain
    // literal would end at "$HOME/a, which the table's unclosed case shows would be accepted as a
    // folder.
    EXPECT_EQ(parse_user_dir("XDG_DOCUMENTS_DIR=\"$HOME/a\0b\"\n"sv, "DOCUMENTS", "/home/ada"), std::nullopt);
}

TEST(UserDirs, HomeRelativeEntryNeedsAKnownHome) {
    // Without a home $HOME cannot be resolved, so the entry gives nothing, while the absolute one
    // below still works.
    EXPECT_EQ(parse_user_dir("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", "DOCUMENTS", std::nullopt),
              std::nullopt);
    EXPECT_EQ(parse_user_dir("XDG_DOCUMENTS_DIR=\"/abs/Documents\"", "DOCUMENTS", std::nullopt),
              std::filesystem::path("/abs/Documents"));
}

} // namespace
} // namespace varnholt::backup
