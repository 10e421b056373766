#include "net/data_event.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace varnholt {
namespace {

using nlohmann::json;

TEST(DataEvent, WritesTheIdThenTheBytesAsTheJsonOfTheSamePayload) {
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
        // Ids come from the pages: quotes, control characters and text that is not UTF-8 stay valid JSON.
        {"a \"quoted\" \\ id\n", {13, 10}},
        {"bad \xc3\x28 utf-8", {}},
    };
    for (const auto& c : cases) {
        const std::string text = DataEventWriter(c.id)(c.bytes);
        const json tree = {{"id", c.id}, {"bytes", c.bytes}};
        const std::string id_text = json(c.id).dump(-1, ' ', false, json::error_handler_t::replace);
        const std::string bytes_text = tree["bytes"].dump();
        EXPECT_EQ(text, "{\"id\":" + id_text + ",\"bytes\":" + bytes_text + "}") << c.id;
        EXPECT_EQ(json::parse(text), json::parse(tree.dump(-1, ' ', false, json::error_handler_t::replace)))
            << c.id;
    }
}

} // namespace
} // namespace varnholt
