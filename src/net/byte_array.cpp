#include "net/byte_array.h"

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

} // namespace varnholt
