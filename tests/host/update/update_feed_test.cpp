/*
 * Feeds literal JSON bodies to read_update_feed and checks the three possible outcomes: a record,
 * no update, or an error with a fixed text. No network or files are involved. The tests also pin
 * the order of the reading steps: the version is judged first, and the other fields matter only
 * when it is newer than the running one.
 */
#include "update/update_feed.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Fixes the running version at 0.2.62, which every feed below is measured against. The length is
// passed along with the pointer, so an empty body arrives as zero bytes.
Result<std::optional<UpdateRecord>> read(std::string_view body) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    return read_update_feed({bytes, body.size()}, "0.2.62");
}

// A package can stand at the top level or under `platforms`, keyed by system. The second case
// lists another system first, so the reader has to pick by key and not by position. Absent notes
// and null notes both end up as an empty optional.
TEST(UpdateFeed, ReadsBothPackageForms) {
    struct Case {
        const char* body;
        const char* url;
        const char* signature;
        std::optional<std::string> notes;
    };
    const Case cases[] = {
        {R"({"version":"0.3.0","notes":"Maps","pub_date":"2025-01-02T03:04:05Z","url":"https://d/a.tar.gz","signature":"c2ln"})",
         "https://d/a.tar.gz", "c2ln", "Maps"},
        {R"({"version":"0.2.63","platforms":{"darwin-aarch64":{"url":"https://d/mac","signature":"bWFj"},
            "linux-x86_64":{"url":"https://d/linux.tar.gz","signature":"bGludXg="}}})",
         "https://d/linux.tar.gz", "bGludXg=", std::nullopt},
        // `platforms` wins over a top-level package when a feed carries both.
        {R"({"version":"1.0.0","notes":null,"url":"https://d/top","signature":"dG9w",
            "platforms":{"linux-x86_64":{"url":"https://d/platform","signature":"cGY="}}})",
         "https://d/platform", "cGY=", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto feed = read(c.body);
        ASSERT_TRUE(feed) << c.body << ": " << feed.error();
        // The outer result is already known to be good here; this makes sure that the optional
        // inside holds a record before it is dereferenced twice.
        ASSERT_TRUE(*feed) << c.body;
        const UpdateRecord& update = **feed;
        EXPECT_EQ(update.current, "0.2.62");
        EXPECT_EQ(update.url, c.url);
        EXPECT_EQ(update.signature, c.signature);
        EXPECT_EQ(update.notes, c.notes);
    }
}

// Some of these bodies would be errors in a newer feed: notes that are a number, an empty
// `platforms`, a url without a signature. Here they must be passed over, so moving field
// validation ahead of the version comparison would break this test.
TEST(UpdateFeed, NoUpdateWhenTheVersionIsNotNewer) {
    // An older or equal version is no update, and its package is not looked at.
    for (const char* body : {R"({"version":"0.2.62"})", R"({"version":"0.2.61","url":"https://d/x"})",
                             R"({"version":"0.2.62+build.9","platforms":{}})", R"({"version":"0.2.62-rc.3"})",
                             R"({"version":"0.1.99","notes":7})"}) {
        const auto feed = read(body);
        ASSERT_TRUE(feed) << body << ": " << feed.error();
        EXPECT_FALSE(*feed) << body;
    }
}

TEST(UpdateFeed, MalformedFeedsAreNamed) {
    // Apart from the bodies that fail before or at the version, each names 0.3.0, which gets it
    // past the version comparison to the field under test. The \xff byte is not valid UTF-8, so
    // that body fails as JSON although its structure is right. An empty url counts as a missing
    // one. A `platforms` that is an array gives the same error as one without the linux-x86_64
    // key, and an entry there needs both url and signature just like a top-level package.
    const std::pair<const char*, const char*> cases[] = {
        {"", "the update feed is not valid JSON"},
        {R"({"version":"0.3.0",)", "the update feed is not valid JSON"},
        {"{\"version\":\"0.3.0\",\"notes\":\"\xff\"}", "the update feed is not valid JSON"},
        {R"(["0.3.0"])", "the update feed is not a JSON object"},
        {R"({"notes":"x"})", "the update feed names no version"},
        {R"({"version":3})", "the update feed names no version"},
        {R"({"version":"v0.3.0"})", "\"v0.3.0\" is not a semantic version"},
        {R"({"version":"0.3.0","notes":["a"],"url":"https://d/a","signature":"cw=="})",
         "the update feed's notes is not text"},
        {R"({"version":"0.3.0","pub_date":20250102,"url":"https://d/a","signature":"cw=="})",
         "the update feed's pub_date is not text"},
        {R"({"version":"0.3.0"})", "the update feed names no package url and signature"},
        {R"({"version":"0.3.0","url":"https://d/a"})", "the update feed names no package url and signature"},
        {R"({"version":"0.3.0","url":"","signature":"cw=="})",
         "the update feed names no package url and signature"},
        {R"({"version":"0.3.0","url":"https://d/a","signature":false})",
         "the update feed names no package url and signature"},
        {R"({"version":"0.3.0","platforms":{"windows-x86_64":{"url":"https://d/w","signature":"cw=="}}})",
         "the update feed offers no package for linux-x86_64"},
        {R"({"version":"0.3.0","platforms":["linux-x86_64"]})",
         "the update feed offers no package for linux-x86_64"},
        {R"({"version":"0.3.0","platforms":{"linux-x86_64":{"url":"https://d/l"}}})",
         "the update feed names no package url and signature"},
    };
    // The text is compared in full because the update check puts it in front of the user inside
    // its own message, so rewording an error means changing it here too.
    for (const auto& [body, error] : cases) {
        const auto feed = read(body);
        ASSERT_FALSE(feed) << body;
        EXPECT_EQ(feed.error(), error) << body;
    }
}

} // namespace
} // namespace varnholt
