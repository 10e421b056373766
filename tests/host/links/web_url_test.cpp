#include "links/url.h"
#include "links/web_url.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace varnholt {
namespace {

constexpr const char* invalid = "Invalid web link";
constexpr const char* not_web = "Only HTTP and HTTPS links can be opened";

/// What web_url gives: the link, or the text it fails with after "error: ".
std::string outcome(std::string_view text) {
    const auto url = web_url(text);
    return url ? *url : "error: " + url.error();
}

std::string error(const char* text) {
    return std::string("error: ") + text;
}

TEST(WebUrl, AcceptsWebLinksInTheirSerialisedForm) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"HTTP://EXAMPLE.COM", "http://example.com/"},
        {"https://Example.COM:443", "https://example.com/"},
        {"http://example.com:80/a", "http://example.com/a"},
        {"http://example.com:8080", "http://example.com:8080/"},
        {"http://example.com/a/./b/../c?x=1#top", "http://example.com/a/c?x=1#top"},
        {"https://☃.net/☃?☃#☃", "https://xn--n3h.net/%E2%98%83?%E2%98%83#%E2%98%83"},
        {"https://BÜCHER.de/", "https://xn--bcher-kva.de/"},
        {"http://0x7f.1/", "http://127.0.0.1/"},
        {"http://[0:0:0:0:0:0:0:1]:80/", "http://[::1]/"},
        {"http://example.com/q?a='1'\"", "http://example.com/q?a=%271%27%22"},
        {"http://example.com/{a}`b`", "http://example.com/%7Ba%7D%60b%60"},
        // The URL Standard encodes "^" in paths (Node 20, the differential reference, predates that).
        {"http://example.com/a^b?c^d#e^f", "http://example.com/a%5Eb?c^d#e^f"},
        {"http://@example.com", "http://example.com/"},
        {"https://example.com/" + std::string(2048 - 20, 'a'),
         "https://example.com/" + std::string(2048 - 20, 'a')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome(c.text), c.expected) << c.text;
    }
}

TEST(WebUrl, RejectsTextThatIsNoLinkAndLinksThatAreNotForTheWeb) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"ftp://example.com/file.txt", not_web},
        {"mailto:someone@example.com", not_web},
        {"file:///etc/passwd", not_web},
        {"javascript:alert(1)", not_web},
        {"https://user@example.com/", not_web},
        {"https://:secret@example.com/", not_web},
        {"https://user:secret@example.com/", not_web},
        {"http://example.com/a b", invalid},
        {"http://example.com/a\tb", invalid},
        {"http://example.com/a\\b", invalid},
        {"http://example.com/a\u00a0b", invalid},
        {"http://example.com/\u2028", invalid},
        {"http://example.com/\u0085", invalid},
        {" http://example.com", invalid},
        {"http://example.com\n", invalid},
        {"https://example.com/" + std::string(2048 - 19, 'a'), invalid}, // 2,049 bytes
        {"not a url", invalid},
        {"example.com", invalid},
        {"//example.com/", invalid},
        {"http://", invalid},
        {"http://user@/", invalid},
        {"http://example.com:65536/", invalid},
        {"http://example.com:8a/", invalid},
        {"http://a\u200db.com/", invalid},   // a joiner where IDNA forbids it
        {"http://x\u0627/", invalid},        // left-to-right and Arabic letters in one label
        {"http://xn--a.com/", invalid},      // punycode that decodes to nothing valid
        {"http://ex%00ample.com/", invalid}, // a forbidden character once decoded
        {"http://1.2.3.4.5/", invalid},
        {"http://[1::2::3]/", invalid},
        {"http://example.com/\xFF", invalid},         // not UTF-8
        {"http://example.com/\xC0\xAF", invalid},     // an overlong "/"
        {"http://example.com/\xED\xA0\x80", invalid}, // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome(c.text), error(c.error)) << c.text;
    }
}

TEST(WebUrl, CountsTheLimitInBytesOfUtf8) {
    // "é" is two bytes: 20 + 1014 * 2 = 2,048 bytes is a link, one more "é" is not.
    std::string text = "https://example.com/";
    for (int i = 0; i < 1014; ++i) {
        text += "\u00e9";
    }
    ASSERT_EQ(text.size(), 2048u);
    EXPECT_TRUE(web_url(text)) << outcome(text);
    EXPECT_EQ(outcome(text + "\u00e9"), error(invalid));
}

/// Every case of url_cases.json: the parser against Node's serialisation, web_url against the rules applied
/// to Node's parse.
TEST(WebUrl, AgreesWithABrowserUrlParser) {
    std::ifstream file(URL_CASES);
    ASSERT_TRUE(file) << "cannot read " << URL_CASES;
    const auto cases = nlohmann::json::parse(file);
    ASSERT_GE(cases.size(), 300u);
    std::size_t parsed = 0;
    for (const auto& c : cases) {
        const auto input = c.at("input").get<std::string>();
        if (c.contains("href")) {
            const auto url = links::parse_url(input);
            const std::string actual = url ? url->href() : "(not a URL)";
            const std::string expected = c["href"].is_null() ? "(not a URL)" : c["href"].get<std::string>();
            EXPECT_EQ(actual, expected) << "parsing " << input;
            parsed += url ? 1 : 0;
        }
        const auto& want = c.at("web_url");
        const std::string expected = want.contains("ok") ? want["ok"].get<std::string>()
                                                         : "error: " + want["error"].get<std::string>();
        EXPECT_EQ(outcome(input), expected) << "web_url " << input;
    }
    EXPECT_GE(parsed, 200u);
}

} // namespace
} // namespace varnholt
