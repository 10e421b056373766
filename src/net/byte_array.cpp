#include "net/byte_array.h"

#include <array>
#include <cstring>
#include <string>

namespace varnholt {

namespace {

/// How an offending item reads in a sentence: a number as written, anything else by its kind.
std::string describe(const PageJson& item) {
    if (item.is_number()) {
        return item.dump();
    }
    const std::string kind = item.type_name();
    return kind == "null" ? kind : (kind == "array" || kind == "object" ? "an " : "a ") + kind;
}

} // namespace

Result<std::vector<std::uint8_t>> bytes_from_json(const PageJson& value) {
    if (!value.is_array()) {
        return fail("The bytes must be an array of integers from 0 to 255, not " + describe(value) + ".");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        const auto& item = value[index];
        const bool in_range = item.is_number_unsigned() ? item.get<std::uint64_t>() <= 255
                              : item.is_number_integer()
                                  ? item.get<std::int64_t>() >= 0 && item.get<std::int64_t>() <= 255
                                  : false;
        if (!in_range) {
            return fail("The bytes must be integers from 0 to 255; item " + std::to_string(index) + " is " +
                        describe(item) + ".");
        }
        bytes.push_back(static_cast<std::uint8_t>(item.get<std::uint64_t>()));
    }
    return bytes;
}

void append_byte_array(std::string& out, std::span<const std::uint8_t> bytes) {
    // Each value's digits followed by the separator, in a table made once: one copy of at most four
    // characters per byte.
    struct Written {
        char text[4];
        std::uint8_t size;
    };
    static constexpr auto table = [] {
        std::array<Written, 256> written{};
        for (unsigned value = 0; value < 256; ++value) {
            Written& entry = written[value];
            std::uint8_t size = 0;
            if (value >= 100) {
                entry.text[size++] = static_cast<char>('0' + value / 100);
            }
            if (value >= 10) {
                entry.text[size++] = static_cast<char>('0' + value / 10 % 10);
            }
            entry.text[size++] = static_cast<char>('0' + value % 10);
            entry.text[size++] = ',';
            entry.size = size;
        }
        return written;
    }();

    const std::size_t start = out.size();
    // At most four characters per byte, and the brackets.
    out.resize(start + bytes.size() * 4 + 2);
    char* cursor = out.data() + start;
    *cursor++ = '[';
    for (const std::uint8_t byte : bytes) {
        const Written& entry = table[byte];
        std::memcpy(cursor, entry.text, 4);
        cursor += entry.size;
    }
    if (!bytes.empty()) {
        --cursor; // the last separator
    }
    *cursor++ = ']';
    out.resize(static_cast<std::size_t>(cursor - out.data()));
}

} // namespace varnholt
