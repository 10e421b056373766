/*
 * Checks is_utf8 and utf8_lossy with one table of byte strings. Valid input must come back
 * unchanged, and ill-formed input must be reported and have its bad parts replaced.
 */
#include "lib/utf8.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// U+FFFD, the replacement character, encoded in UTF-8.
constexpr const char* replacement = "\xEF\xBF\xBD";

struct Utf8Case {
    std::string bytes;
    bool valid;
    std::string lossy;
};

// The number of replacements is the point here. E2 82 is a proper start of a three-byte character,
// so the pair counts as one part and gives one. In E0 80 AF the 80 may not follow E0, so each of
// the three bytes is replaced separately.
TEST(Utf8, ValidatesAndReplacesMaximalIllFormedParts) {
    const std::string r = replacement;
    const Utf8Case cases[] = {
        {"", true, ""},
        {"plain ascii", true, "plain ascii"},
        {std::string("nul\0inside", 10), true, std::string("nul\0inside", 10)},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", true, "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"}, // U+10FFFF
        {"\xED\x9F\xBF", true, "\xED\x9F\xBF"},         // U+D7FF, just below the surrogates
        {"a\xFF"
         "b",
         false, "a" + r + "b"},
        {"\x80", false, r},
        {"\xC0\xAF", false, r + r},                 // overlong "/"
        {"\xE0\x80\xAF", false, r + r + r},         // overlong three-byte form
        {"\xED\xA0\x80", false, r + r + r},         // surrogate U+D800
        {"\xF4\x90\x80\x80", false, r + r + r + r}, // above U+10FFFF
        {"\xF5\x80", false, r + r},
        {"\xE2\x82", false, r},        // truncated at the end: one replacement
        {"\xE2\x82x", false, r + "x"}, // truncated before another character
        {"\xF0\x9F\x98", false, r},
        {"\xF0\x9F\x98\xC3\xA4", false, r + "\xC3\xA4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(is_utf8(c.bytes), c.valid);
        EXPECT_EQ(utf8_lossy(c.bytes), c.lossy);
    }
}

} // namespace
} // namespace varnholt
