/*
 * Checks the parsing and ordering of versions by the semver rules: a chain of rising versions,
 * build metadata that must not count, and texts that must be refused.
 */
#include "update/semantic_version.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// A text that does not parse is reported as a failure, and 0.0.0 stands in so that the comparison
// can still run.
SemanticVersion version(std::string_view text) {
    auto parsed = SemanticVersion::parse(text);
    EXPECT_TRUE(parsed) << text << ": " << parsed.error();
    return parsed.value_or(*SemanticVersion::parse("0.0.0"));
}

TEST(SemanticVersion, PrecedenceFollowsSemver) {
    // Each version is lower than the next one: the chain from the semver rules plus number-width cases.
    const char* ascending[] = {
        "0.2.9",
        "0.2.61",
        "0.2.62-0",
        "0.2.62-2",
        "0.2.62-10",
        "0.2.62-alpha",
        "0.2.62-alpha.1",
        "0.2.62-alpha.beta",
        "0.2.62-beta",
        "0.2.62-beta.2",
        "0.2.62-beta.11",
        "0.2.62-rc.1",
        "0.2.62",
        "0.2.63",
        "0.10.0",
        "1.0.0",
        "99999999999999999999.0.0",
        "100000000000000000000.0.0",
    };
    // Neighbours are compared in both directions. The last two major numbers exceed 64 bits, so
    // they cannot be compared as built-in integers.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(version(ascending[i]), version(ascending[i + 1]))
            << ascending[i] << " < " << ascending[i + 1];
        EXPECT_GT(version(ascending[i + 1]), version(ascending[i]));
    }
}

TEST(SemanticVersion, BuildMetadataTakesNoPart) {
    EXPECT_EQ(version("0.2.62+build.5"), version("0.2.62"));
    EXPECT_EQ(version("0.2.62-rc.1+x-y"), version("0.2.62-rc.1"));
    // "zzz" sorts after "aaa", so the order holds only if the metadata is ignored and the
    // pre-release decides.
    EXPECT_LT(version("0.2.62-rc.1+zzz"), version("0.2.62+aaa"));
}

TEST(SemanticVersion, MalformedVersionsAreRefused) {
    for (const char* text :
         {"", "0.2", "0.2.62.1", "v0.2.62", "00.2.62", "0.02.62", "0.2.062", "0.2.62-", "0.2.62-01",
          "0.2.62-a..b", "0.2.62-a_b", "0.2.62+", "0.2.62+a..b", " 0.2.62", "0.2.x", "-1.2.3", "1.2.3-ü"}) {
        // The message quotes the text as given, including the empty one and the leading space.
        const auto parsed = SemanticVersion::parse(text);
        ASSERT_FALSE(parsed) << '"' << text << '"';
        EXPECT_EQ(parsed.error(), "\"" + std::string(text) + "\" is not a semantic version");
    }
    // Leading zeros are allowed inside alphanumeric identifiers and in build metadata.
    EXPECT_TRUE(SemanticVersion::parse("1.0.0-0a.01b+001"));
}

} // namespace
} // namespace varnholt
