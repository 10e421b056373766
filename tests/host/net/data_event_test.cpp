#include "data_text.h"
#include "net/data_event.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace varnholt {
namespace {

using nlohmann::json;
using testing::bytes_of_data_text;

std::vector<std::uint8_t> counted(std::size_t size, unsigned step) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * step + i / 256);
    }
    return bytes;
}

/// The bytes as the string whose every character's code is one byte, in UTF-8 as a JSON tree holds it.
std::string as_characters(std::span<const std::uint8_t> bytes) {
    std::string utf8;
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            utf8.push_back(static_cast<char>(byte));
        } else {
            utf8.push_back(static_cast<char>(0xc0 | byte >> 6));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3f)));
        }
    }
    return utf8;
}

TEST(DataEvent, WritesTheIdThenTheBytesAsAJsonWriterWritesTheirCharacters) {
    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(255 - i);
    }
    const struct {
        std::string id;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"local-1-1700000000000", {0x41}},
        {"local-2-1700000000001", all},
        {"empty", {}},
        {"one zero", {0}},
        {"every escape", {'"', '\\', '/', '\b', '\f', '\n', '\r', '\t', 0x1b, 0x1f, 0x20, 0x7f, 0x80, 0xff}},
        {"game text", {'\x1b', '[', '1', ';', '3', '2', 'm', 'H', 'i', '\x1b', '[', '0', 'm', '\r', '\n'}},
        {"a full read", counted(16384, 7)},
        {"several reads' worth", counted(100000, 13)},
        // Ids come from the pages: quotes, control characters and text that is not UTF-8 stay valid JSON.
        {"a \"quoted\" \\ id\n", {13, 10}},
        {"bad \xc3\x28 utf-8", {}},
    };
    for (const auto& c : cases) {
        const std::string text = DataEventWriter(c.id)(c.bytes);
        const std::string id_text = json(c.id).dump(-1, ' ', false, json::error_handler_t::replace);
        const std::string bytes_text = json(as_characters(c.bytes)).dump();
        EXPECT_EQ(text, "{\"id\":" + id_text + ",\"bytes\":" + bytes_text + "}") << c.id;
        const json payload = json::parse(text);
        EXPECT_EQ(payload.at("id"), json::parse(id_text)) << c.id;
        EXPECT_EQ(bytes_of_data_text(payload.at("bytes")), std::string(c.bytes.begin(), c.bytes.end()))
            << c.id;
    }
}

} // namespace
} // namespace varnholt
