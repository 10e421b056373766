#include "net/byte_array.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using nlohmann::json;

TEST(ByteArray, TakesEveryValueFrom0To255AndGivesItBack) {
    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(bytes_from_json(json::parse(json(all).dump())), all);
    EXPECT_EQ(bytes_from_json(json::parse("[]")), std::vector<std::uint8_t>{});
    // A signed integer in range is still a byte.
    EXPECT_EQ(bytes_from_json(json(std::vector<std::int64_t>{0, 255})), (std::vector<std::uint8_t>{0, 255}));
}

TEST(ByteArray, RejectsAnythingButIntegersFrom0To255NamingTheFirstOffender) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"("abc")", "The bytes must be an array of integers from 0 to 255, not a string."},
        {R"({"0": 1})", "The bytes must be an array of integers from 0 to 255, not an object."},
        {"null", "The bytes must be an array of integers from 0 to 255, not null."},
        {"[1, 256]", "The bytes must be integers from 0 to 255; item 1 is 256."},
        {"[-1]", "The bytes must be integers from 0 to 255; item 0 is -1."},
        {"[1, 2, 2.5, 300]", "The bytes must be integers from 0 to 255; item 2 is 2.5."},
        {"[65.0]", "The bytes must be integers from 0 to 255; item 0 is 65.0."},
        {R"([1, "2"])", "The bytes must be integers from 0 to 255; item 1 is a string."},
        {"[[1]]", "The bytes must be integers from 0 to 255; item 0 is an array."},
        {"[true]", "The bytes must be integers from 0 to 255; item 0 is a boolean."},
        {"[null]", "The bytes must be integers from 0 to 255; item 0 is null."},
        {"[18446744073709551615]",
         "The bytes must be integers from 0 to 255; item 0 is 18446744073709551615."},
    };
    for (const auto& c : cases) {
        const auto bytes = bytes_from_json(json::parse(c.json));
        ASSERT_FALSE(bytes) << c.json;
        EXPECT_EQ(bytes.error(), c.error) << c.json;
    }
}

} // namespace
} // namespace varnholt
