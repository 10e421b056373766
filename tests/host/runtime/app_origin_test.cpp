// Pages and assets of the application origin.

#include "runtime/app_origin.h"
#include "runtime/framework_commands.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(ApplicationPage, ResolvesPagesOfTheClientOnly) {
    const struct {
        const char* given;
        const char* resolved; // null: refused
    } cases[] = {
        {"index.html", "varnholt://localhost/index.html"},
        {"index.html#chat", "varnholt://localhost/index.html#chat"},
        {"index.html#pane=s1", "varnholt://localhost/index.html#pane=s1"},
        {"/index.html", "varnholt://localhost/index.html"},
        {"varnholt://localhost/index.html", "varnholt://localhost/index.html"},
        {"https://example.com/", nullptr},
        {"//example.com/index.html", nullptr},
        {"varnholt://other/index.html", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        const Result<std::string> url = application_page_url(c.given);
        if (c.resolved != nullptr) {
            // Stops on a refusal, since the next check dereferences the result; the error is read
            // only when there is no value.
            ASSERT_TRUE(url.has_value()) << c.given << ": " << url.error();
            EXPECT_EQ(*url, c.resolved);
        } else {
            ASSERT_FALSE(url.has_value()) << c.given << " resolved to " << *url;
            EXPECT_EQ(url.error(), std::string("The address ") + c.given + " is not a page of the client.");
        }
    }
}

// The path loses its query and fragment and is percent-decoded, so /guide/a%20b.jpg gives /guide/a
// b.jpg, and an empty path becomes /. The host matches in either letter case, but a port makes it
// another origin.
TEST(AssetPath, TakesOnlyThePathOfApplicationRequests) {
    const struct {
        const char* uri;
        const char* path; // null: not a request for the application origin
    } cases[] = {
        {"varnholt://localhost/index.html", "/index.html"},
        {"varnholt://localhost/index.html#chat", "/index.html"},
        {"varnholt://localhost/assets/index-abc.js?v=2#x", "/assets/index-abc.js"},
        {"varnholt://localhost/", "/"},
        {"varnholt://localhost", "/"},
        {"varnholt://localhost/guide/a%20b.jpg", "/guide/a b.jpg"},
        {"varnholt://LOCALHOST/index.html", "/index.html"},
        {"varnholt://other/index.html", nullptr},
        {"varnholt://localhost:1/index.html", nullptr},
        {"http://localhost/index.html", nullptr},
        {"not a uri", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> path = asset_path_of(c.uri);
        if (c.path != nullptr) {
            ASSERT_TRUE(path.has_value()) << c.uri;
            EXPECT_EQ(*path, c.path) << c.uri;
        } else {
            EXPECT_FALSE(path.has_value()) << c.uri << " gave " << *path;
        }
    }
}

TEST(Names, AllowLettersDigitsAndFourMarks) {
    for (const char* good : {"main", "pop-chat", "pop-pane-s1", "net-data", "a/b:c_d", "X9"}) {
        EXPECT_TRUE(is_valid_name(good)) << good;
    }
    // An empty name fails too, as do letters outside ASCII.
    for (const char* bad : {"", "pop chat", "pop.chat", "ünï", "a\nb", "<script>", "a\"b"}) {
        EXPECT_FALSE(is_valid_name(bad)) << bad;
    }
}

} // namespace
} // namespace varnholt
