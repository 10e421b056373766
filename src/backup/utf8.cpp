#include "backup/utf8.h"

#include <cstdint>

namespace varnholt::backup {
namespace {

struct Sequence {
    bool valid;
    // The bytes of the sequence when valid; else the maximal ill-formed subpart (at least one byte).
    std::size_t length;
};

// The allowed range of the second byte depends on the lead byte; every later byte is 80..BF.
Sequence sequence_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    if (lead < 0x80) {
        return {true, 1};
    }
    std::size_t length = 0;
    std::uint8_t second_low = 0x80;
    std::uint8_t second_high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            second_low = 0xA0; // shorter forms are overlong
        } else if (lead == 0xED) {
            second_high = 0x9F; // surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            second_low = 0x90; // overlong
        } else if (lead == 0xF4) {
            second_high = 0x8F; // above U+10FFFF
        }
    } else {
        return {false, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) {
            return {false, i};
        }
        const auto byte = static_cast<std::uint8_t>(bytes[at + i]);
        const std::uint8_t low = i == 1 ? second_low : 0x80;
        const std::uint8_t high = i == 1 ? second_high : 0xBF;
        if (byte < low || byte > high) {
            return {false, i};
        }
    }
    return {true, length};
}

} // namespace

bool is_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, at);
        if (!sequence.valid) {
            return false;
        }
        at += sequence.length;
    }
    return true;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, at);
        if (sequence.valid) {
            text.append(bytes.substr(at, sequence.length));
        } else {
            text.append("\xEF\xBF\xBD");
        }
        at += sequence.length;
    }
    return text;
}

} // namespace varnholt::backup
