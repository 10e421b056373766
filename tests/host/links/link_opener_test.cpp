#include "links/web_url.h"
#include "runtime/host_environment.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

/// A folder that stands in for the search path, holding a fake "xdg-open" that records its arguments (count,
/// then one per line) and whether a descriptor of the host reached it. PATH points at the folder for the life
/// of the fixture.
class Opener : public ::testing::Test {
  protected:
    Opener() {
        std::string pattern = (fs::temp_directory_path() / "varnholt-opener-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        const char* path = std::getenv("PATH");
        saved_path = path != nullptr ? path : "";
        ::setenv("PATH", folder.c_str(), 1);
        // A descriptor the host leaves inheritable by mistake; the opener must still not get it.
        ::pipe(stray);
    }

    ~Opener() override {
        ::close(stray[0]);
        ::close(stray[1]);
        ::setenv("PATH", saved_path.c_str(), 1);
        fs::remove_all(folder);
    }

    /// Installs the fake opener; `ending` is the shell line it ends with.
    void install(const std::string& ending, fs::perms permissions = fs::perms::owner_all) {
        const auto script = folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record().string() << "'\n"
                              << "if [ -e /proc/$$/fd/" << stray[0] << " ]; then echo inherited >> '"
                              << record().string() << "'; fi\n"
                              << ending << "\n";
        fs::permissions(script, permissions);
    }

    fs::path record() const { return folder / "record"; }

    std::string recorded() const {
        std::ifstream file(record());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder;
    std::string saved_path;
    int stray[2] = {-1, -1};
};

std::string error_of(const Result<void>& result) {
    return result ? "(succeeded)" : result.error();
}

TEST_F(Opener, GivesTheOpenerTheSerialisedLinkAsItsOnlyArgument) {
    install("exit 0");
    EXPECT_EQ(error_of(open_game_link("HTTPS://Example.COM:443?q=caf\u00e9")), "(succeeded)");
    EXPECT_EQ(recorded(), "1\nhttps://example.com/?q=caf%C3%A9\n");
}

TEST_F(Opener, ReportsAnOpenerThatFails) {
    for (const std::string ending : {"exit 3", "kill -TERM $$"}) {
        install(ending);
        EXPECT_EQ(error_of(open_game_link("https://example.com/")),
                  "The default browser could not open the link")
            << ending;
        EXPECT_EQ(recorded(), "1\nhttps://example.com/\n") << ending;
    }
}

TEST_F(Opener, ReportsAnOpenerThatCannotBeStartedInTheSystemsWords) {
    EXPECT_EQ(error_of(open_game_link("https://example.com/")), "No such file or directory (os error 2)");
    install("exit 0", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(error_of(open_game_link("https://example.com/")), "Permission denied (os error 13)");
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(Opener, KeepsWhatTheHostSetForItselfFromTheOpener) {
    ::setenv("VARNHOLT_OPENER_USER_SETTING", "user", 1);
    set_for_host_only("VARNHOLT_OPENER_USER_SETTING", "host");
    set_for_host_only("VARNHOLT_OPENER_HOST_SETTING", "host");
    install("echo \"${VARNHOLT_OPENER_HOST_SETTING-unset} ${VARNHOLT_OPENER_USER_SETTING-unset}\" >> '" +
            record().string() + "'");
    EXPECT_EQ(error_of(open_game_link("https://example.com/")), "(succeeded)");
    EXPECT_EQ(recorded(), "1\nhttps://example.com/\nunset user\n");
    ::unsetenv("VARNHOLT_OPENER_USER_SETTING");
    ::unsetenv("VARNHOLT_OPENER_HOST_SETTING");
}

TEST_F(Opener, NeverStartsTheOpenerForSomethingThatIsNoWebLink) {
    install("exit 0");
    EXPECT_EQ(error_of(open_game_link("file:///etc/passwd")), "Only HTTP and HTTPS links can be opened");
    EXPECT_EQ(error_of(open_game_link("https://example.com/a b")), "Invalid web link");
    EXPECT_FALSE(fs::exists(record()));
}

} // namespace
} // namespace varnholt
