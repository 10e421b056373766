#pragma once
// The payload of "net-data" as the pages receive it.

#include <cstdint>
#include <span>
#include <string>

namespace varnholt {

/// Writes `{"id":<id>,"bytes":"<text>"}` for the reads of one connection, the id's text made once. The bytes
/// are a JSON string in which every character's code is one byte (0 to 255), written as a JSON writer
/// writes that string: control characters, the quote and the backslash escaped, 128 to 255 as UTF-8. Game
/// text is mostly printable ASCII, so a read takes little more than its own size, where a list of numbers
/// took nearly four times it in the host, in WebKit's message and in the page's script heap. Written
/// straight to text, never through a JSON tree: every read of a game's flood passes through here.
class DataEventWriter {
  public:
    explicit DataEventWriter(const std::string& id);

    std::string operator()(std::span<const std::uint8_t> bytes) const;

  private:
    std::string head_;
};

} // namespace varnholt
