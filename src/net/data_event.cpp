#include "net/data_event.h"

#include "net/byte_array.h"

#include <nlohmann/json.hpp>

namespace varnholt {

using nlohmann::json;

DataEventWriter::DataEventWriter(const std::string& id)
    : head_("{\"id\":" + json(id).dump(-1, ' ', false, json::error_handler_t::replace) + ",\"bytes\":") {}

std::string DataEventWriter::operator()(std::span<const std::uint8_t> bytes) const {
    std::string text;
    // The most the bytes can take (three digits and a separator each), the brackets and the closing brace.
    text.reserve(head_.size() + bytes.size() * 4 + 3);
    text += head_;
    append_byte_array(text, bytes);
    text += '}';
    return text;
}

} // namespace varnholt
