#include "net/data_event.h"

#include <array>
#include <cstring>
#include <nlohmann/json.hpp>

namespace varnholt {

using nlohmann::json;

namespace {

/// One byte's text inside the JSON string.
struct Written {
    char text[6];
    std::uint8_t size;
};

/// The bytes JSON escapes with a backslash and one letter, each with its letter.
constexpr char short_escapes[][2] = {{'"', '"'},  {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'},
                                     {'\n', 'n'}, {'\r', 'r'},  {'\t', 't'}};

constexpr std::array<Written, 256> byte_texts = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<Written, 256> written{};
    for (unsigned value = 0; value < 256; ++value) {
        Written& entry = written[value];
        const auto put = [&entry](std::initializer_list<char> text) {
            for (const char c : text) {
                entry.text[entry.size++] = c;
            }
        };
        for (const auto& [byte, letter] : short_escapes) {
            if (static_cast<unsigned char>(byte) == value) {
                put({'\\', letter});
            }
        }
        if (entry.size > 0) {
            continue;
        }
        if (value < 0x20) {
            put({'\\', 'u', '0', '0', hex[value >> 4], hex[value & 0xf]});
        } else if (value < 0x80) {
            put({static_cast<char>(value)});
        } else {
            put({static_cast<char>(0xc0 | value >> 6), static_cast<char>(0x80 | (value & 0x3f))});
        }
    }
    return written;
}();

} // namespace

DataEventWriter::DataEventWriter(const std::string& id)
    : head_("{\"id\":" + json(id).dump(-1, ' ', false, json::error_handler_t::replace) + ",\"bytes\":\"") {}

std::string DataEventWriter::operator()(std::span<const std::uint8_t> bytes) const {
    // Measured first, so that the text is allocated once at its size: the event holds it until the pages
    // have taken it, and room for the worst case would be five times what game text needs.
    std::size_t size = head_.size() + 2;
    for (const std::uint8_t byte : bytes) {
        size += byte_texts[byte].size;
    }
    // Each byte's text is copied whole, six characters, and the cursor moves on by its size: the spare
    // room after the end takes the last copy's overhang and is cut off again.
    std::string text(size + sizeof(Written::text), '\0');
    char* cursor = text.data();
    std::memcpy(cursor, head_.data(), head_.size());
    cursor += head_.size();
    for (const std::uint8_t byte : bytes) {
        const Written& entry = byte_texts[byte];
        std::memcpy(cursor, entry.text, sizeof entry.text);
        cursor += entry.size;
    }
    *cursor++ = '"';
    *cursor = '}';
    text.resize(size);
    return text;
}

} // namespace varnholt
