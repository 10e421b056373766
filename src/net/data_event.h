#pragma once
// The payload of "net-data" as the pages receive it.

#include <cstdint>
#include <span>
#include <string>

namespace varnholt {

/// Writes `{"id":<id>,"bytes":[...]}` for the reads of one connection, the id's text made once. Straight to
/// text, never through a JSON tree: every read of a game's flood passes through here.
class DataEventWriter {
  public:
    explicit DataEventWriter(const std::string& id);

    std::string operator()(std::span<const std::uint8_t> bytes) const;

  private:
    std::string head_;
};

} // namespace varnholt
