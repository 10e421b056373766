/*
 * Turns the host text of a URL into its serialised form, or into nothing when it is invalid. The
 * entry point at the end picks the route: bracketed text is parsed as IPv6 and written back, the
 * host of a non-special scheme is screened and percent-encoded, and other text is percent-decoded,
 * converted to ASCII, screened again and kept as a domain or read as IPv4. The order on that last
 * route matters, because each step judges what the previous one produced. Failure travels up as an
 * empty optional. The one piece of shared state is the IDNA instance, opened on first use.
 */
#include "links/host.h"

#include "lib/ascii.h"
#include "links/percent_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unicode/uidna.h>
#include <vector>

namespace varnholt::links {

namespace {

// Serves IPv6 pieces and IPv4 numbers of every radix. The result is -1 for a non-digit, so callers
// compare it with 0 or their radix before using it.
int hex_digit(char c) {
    if (is_ascii_digit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Case is ignored, so "XN--" counts too. The size test has to come first, as it keeps the four
// index reads in bounds.
bool starts_with_ace_prefix(std::string_view label) {
    return label.size() >= 4 && ascii_lower(label[0]) == 'x' && ascii_lower(label[1]) == 'n' &&
           label[2] == '-' && label[3] == '-';
}

// The result holds at least one part, so callers may use back() unchecked: "" gives one empty part
// and "a." gives "a" and "". The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> split_on_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == text.npos) {
            return parts;
        }
        text.remove_prefix(dot + 1);
    }
}

bool is_forbidden_host_code_point(char c) {
    // The explicit length is needed because the set begins with a NUL, which would otherwise end
    // the literal and leave the set empty.
    return std::string_view("\0\t\n\r #/:<>?@[\\]^|", 17).find(c) != std::string_view::npos;
}

bool is_forbidden_domain_code_point(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for control characters.
    return is_forbidden_host_code_point(c) || static_cast<unsigned char>(c) <= 0x1F || c == '%' || c == 0x7F;
}

// ---- IPv6
// ----------------------------------------------------------------------------------------------------

using Ipv6 = std::array<std::uint16_t, 8>;

/// The address written as `input` (without brackets), following the standard's IPv6 parser step by step.
std::optional<Ipv6> parse_ipv6(std::string_view input) {
    Ipv6 address{};
    std::size_t piece = 0;
    // Index of the piece just after the "::", which itself counts as one zero piece. It stays
    // unset until a "::" is met, which is how a second one is noticed.
    std::optional<std::size_t> compress;
    std::size_t at = 0;
    // Reads past the end give NUL instead of failing. The input may hold a real NUL, so only
    // done() tells the end for certain.
    const auto c = [&](std::size_t offset = 0) {
        return at + offset < input.size() ? input[at + offset] : '\0';
    };
    const auto done = [&] { return at >= input.size(); };

    if (c() == ':') {
        if (c(1) != ':') {
            return std::nullopt;
        }
        at += 2;
        compress = ++piece;
    }
    while (!done()) {
        // Text remains although all eight pieces are taken. This test also keeps the write at the
        // bottom of the loop inside the array.
        if (piece == 8) {
            return std::nullopt;
        }
        if (c() == ':') {
            if (compress) {
                return std::nullopt;
            }
            ++at;
            compress = ++piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        // Four hex digits at most, so the value fits 16 bits. A fifth digit is left standing and
        // fails the separator test below.
        while (length < 4 && !done() && hex_digit(c()) >= 0) {
            value = value * 16 + static_cast<unsigned>(hex_digit(c()));
            ++at;
            ++length;
        }
        if (c() == '.' && !done()) {
            // An IPv4 address in the last two pieces.
            if (length == 0) {
                return std::nullopt;
            }
            // The digits were read as hex but belong to a decimal number, so go back and read them
            // again. Two pieces must still be free, hence the limit of 6.
            at -= length;
            if (piece > 6) {
                return std::nullopt;
            }
            int numbers_seen = 0;
            while (!done()) {
                std::optional<unsigned> number;
                if (numbers_seen > 0) {
                    if (c() == '.' && numbers_seen < 4) {
                        ++at;
                    } else {
                        return std::nullopt;
                    }
                }
                if (done() || !is_ascii_digit(c())) {
                    return std::nullopt;
                }
                while (!done() && is_ascii_digit(c())) {
                    const auto digit = static_cast<unsigned>(c() - '0');
                    if (!number) {
                        number = digit;
                    } else if (*number == 0) {
                        // A second digit after a leading 0 is refused, so "0" is accepted and "01"
                        // is not.
                        return std::nullopt;
                    } else {
                        number = *number * 10 + digit;
                    }
                    if (*number > 255) {
                        return std::nullopt;
                    }
                    ++at;
                }
                // Two numbers share a piece, the first ending up in the high byte: 1 and then 2
                // give 1 * 0x100 + 2 = 0x0102. The piece index moves on after the second and
                // fourth number.
                address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + *number);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4) {
                    ++piece;
                }
            }
            if (numbers_seen != 4) {
                return std::nullopt;
            }
            break;
        }
        if (c() == ':' && !done()) {
            ++at;
            // A single ":" must be followed by something, so "1:" fails here. In "1::" a second
            // ":" remains, which the next round takes as the compression.
            if (done()) {
                return std::nullopt;
            }
        } else if (!done()) {
            return std::nullopt;
        }
        address[piece++] = static_cast<std::uint16_t>(value);
    }
    // Moves the pieces written after the "::" to the end, leaving zeros in the gap. For "1::2",
    // compress is 2 and piece is 3, so one swap exchanges address[7] with address[2].
    if (compress) {
        std::size_t swaps = piece - *compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return std::nullopt;
    }
    return address;
}

/// Lower-case hex pieces, the first longest run of two or more zero pieces written as "::".
std::string serialize_ipv6(const Ipv6& address) {
    std::size_t best_start = 0;
    std::size_t best_length = 0;
    for (std::size_t i = 0; i < 8;) {
        std::size_t length = 0;
        while (i + length < 8 && address[i + length] == 0) {
            ++length;
        }
        // Strictly greater, so the first of two equally long runs wins.
        if (length > best_length) {
            best_start = i;
            best_length = length;
        }
        i += length == 0 ? 1 : length;
    }
    const bool compress = best_length >= 2;
    constexpr std::string_view hex = "0123456789abcdef";
    std::string out = "[";
    for (std::size_t i = 0; i < 8; ++i) {
        // The piece before the run has already written its own ":", so one more completes the
        // "::"; only a run at the very start needs both. Pieces 1,0,0,2,0,0,0,3 become
        // "[1:0:0:2::3]".
        if (compress && i == best_start) {
            out += i == 0 ? "::" : ":";
            i += best_length - 1;
            continue;
        }
        bool leading = true;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const auto digit = (address[i] >> shift) & 0xF;
            // Skips leading zeros but keeps the last digit, so a zero piece is written as "0".
            if (digit != 0 || !leading || shift == 0) {
                out += hex[digit];
                leading = false;
            }
        }
        if (i != 7) {
            out += ':';
        }
    }
    return out + "]";
}

// ---- IPv4
// ----------------------------------------------------------------------------------------------------

/// One part of an IPv4 address: decimal, hex after "0x", octal after a leading "0". Values are capped just
/// above what any address can hold, which keeps the caller's range checks exact without overflow.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
    if (input.empty()) {
        return std::nullopt;
    }
    unsigned radix = 10;
    if (input.size() >= 2 && input[0] == '0' && ascii_lower(input[1]) == 'x') {
        input.remove_prefix(2);
        radix = 16;
    } else if (input.size() >= 2 && input[0] == '0') {
        input.remove_prefix(1);
        radix = 8;
    }
    // With the value held at 2^40, the next step reaches at most 2^44 + 15, well within 64 bits. A
    // bare "0x" has no digits left and counts as 0.
    constexpr std::uint64_t cap = std::uint64_t{1} << 40;
    std::uint64_t value = 0;
    for (const char c : input) {
        const int digit = hex_digit(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) {
            return std::nullopt;
        }
        value = std::min(cap, value * radix + static_cast<unsigned>(digit));
    }
    return value;
}

/// Whether the last label is a number, which makes the host an IPv4 address (or invalid) rather than a
/// domain.
bool ends_in_a_number(std::string_view domain) {
    auto parts = split_on_dots(domain);
    if (parts.back().empty()) {
        if (parts.size() == 1) {
            return false;
        }
        parts.pop_back();
    }
    const std::string_view last = parts.back();
    // Decimal digits suffice even if they do not parse: "08" is bad octal, yet it must send the
    // host to the IPv4 parser, which rejects it, and not pass as a domain.
    if (!last.empty() && std::all_of(last.begin(), last.end(), is_ascii_digit)) {
        return true;
    }
    return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view input) {
    auto parts = split_on_dots(input);
    if (parts.back().empty() && parts.size() > 1) {
        parts.pop_back();
    }
    if (parts.size() > 4) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> numbers;
    for (const auto part : parts) {
        const auto number = parse_ipv4_number(part);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (std::any_of(numbers.begin(), numbers.end() - 1, [](std::uint64_t n) { return n > 255; }) ||
        numbers.back() >= std::uint64_t{1} << (8 * (5 - numbers.size()))) {
        return std::nullopt;
    }
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        address += numbers[i] << (8 * (3 - i));
    }
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// ---- Domains
// -------------------------------------------------------------------------------------------------

struct IdnaClose {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};

/// UTS #46 processing as the URL standard configures it: non-transitional, bidi and joiner rules checked, no
/// STD3 restriction on ASCII. Immutable once opened, so one instance serves every thread.
const UIDNA* uts46() {
    // A failed opening is remembered as null for the rest of the process, and every name that
    // needs IDNA is then refused.
    static const std::unique_ptr<UIDNA, IdnaClose> idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UIDNA, IdnaClose> opened(uidna_openUTS46(
            UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII, &status));
        return U_SUCCESS(status) ? std::move(opened) : nullptr;
    }();
    return idna.get();
}

/// The findings the URL standard does not check: label and name lengths, and hyphens.
constexpr std::uint32_t tolerated_idna_errors =
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

std::optional<std::string> domain_to_ascii(std::string_view domain) {
    const bool plain_ascii = std::all_of(domain.begin(), domain.end(),
                                         [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const auto labels = split_on_dots(domain);
    // A label with the "xn--" prefix carries punycode that has to be checked, so it takes the full
    // route even when the name is all ASCII.
    if (plain_ascii && std::none_of(labels.begin(), labels.end(), starts_with_ace_prefix)) {
        // All IDNA would do to such a name is lower-case it.
        std::string ascii(domain);
        std::transform(ascii.begin(), ascii.end(), ascii.begin(), ascii_lower);
        return ascii;
    }
    // Ill-formed UTF-8 reaches IDNA as U+FFFD, which it rejects, as the standard's decoding would.
    const UIDNA* idna = uts46();
    // The halved limit leaves room for the 64 extra bytes below, so both sizes fit the int32_t
    // parameters.
    if (idna == nullptr || domain.size() > INT32_MAX / 2) {
        return std::nullopt;
    }
    std::string ascii(domain.size() + 64, '\0');
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        info = UIDNA_INFO_INITIALIZER;
        // ICU functions return at once when handed a failed status, so the second attempt would do
        // nothing without this reset.
        status = U_ZERO_ERROR;
        length = uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()),
                                        ascii.data(), static_cast<int32_t>(ascii.size()), &info, &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        ascii.resize(static_cast<std::size_t>(length)); // the size it reported, for the second attempt
    }
    // A second overflow also ends here, as it is still a failure status.
    if (U_FAILURE(status) || (info.errors & ~tolerated_idna_errors) != 0 || length <= 0) {
        return std::nullopt;
    }
    ascii.resize(static_cast<std::size_t>(length));
    return ascii;
}

std::optional<std::string> parse_opaque_host(std::string_view input) {
    // "%" is not in this set, so existing escapes pass through unchanged.
    if (std::any_of(input.begin(), input.end(), is_forbidden_host_code_point)) {
        return std::nullopt;
    }
    std::string host;
    percent_encode(host, input, EncodeSet::c0_control);
    return host;
}

} // namespace

std::optional<std::string> parse_host(std::string_view input, bool special) {
    if (input.starts_with('[')) {
        if (!input.ends_with(']') || input.size() < 2) {
            return std::nullopt;
        }
        const auto address = parse_ipv6(input.substr(1, input.size() - 2));
        return address ? std::optional(serialize_ipv6(*address)) : std::nullopt;
    }
    if (!special) {
        return parse_opaque_host(input);
    }
    // Decoding comes first so that escaped bytes meet the same checks as plain ones: "a%2Fb"
    // becomes "a/b" and is refused below.
    auto ascii = domain_to_ascii(percent_decode(input));
    if (!ascii || std::any_of(ascii->begin(), ascii->end(), is_forbidden_domain_code_point)) {
        return std::nullopt;
    }
    // Tested on the ASCII form, so digits that were escaped or mapped by IDNA also count as a
    // number.
    if (ends_in_a_number(*ascii)) {
        return parse_ipv4(*ascii);
    }
    return ascii;
}

} // namespace varnholt::links
