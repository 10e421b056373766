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
    std::string text;
    append_byte_array(text, all);
    EXPECT_EQ(text.substr(0, 10), "[0,1,2,3,4");
    EXPECT_EQ(bytes_from_json(json::parse(text)), all);
    EXPECT_EQ(bytes_from_json(json::parse("[]")), std::vector<std::uint8_t>{});
    // A signed integer in range is still a byte.
    EXPECT_EQ(bytes_from_json(json(std::vector<std::int64_t>{0, 255})), (std::vector<std::uint8_t>{0, 255}));
}

/// The text a JSON writer gives the same bytes as a tree of numbers.
std::string written_by_a_json_tree(std::span<const std::uint8_t> bytes) {
    return json(std::vector<int>(bytes.begin(), bytes.end()))
        .dump(-1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::uint8_t> counted(std::size_t size, unsigned step) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * step + i / 256);
    }
    return bytes;
}

TEST(ByteArray, WritesTheSameTextAsAJsonTree) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"one zero", {0}},
        {"one of each width", {9, 10, 99, 100, 255}},
        {"all 256 values", counted(256, 1)},
        {"a full read", counted(16384, 7)},
        {"several reads' worth", counted(100000, 13)},
    };
    for (const auto& c : cases) {
        std::string text = "prefix";
        append_byte_array(text, c.bytes);
        EXPECT_EQ(text, "prefix" + written_by_a_json_tree(c.bytes)) << c.name;
    }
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
