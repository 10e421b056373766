/*
 * Reads a minisign public key and checks a package's signature against it. Both arrive as base64
 * of a whole minisign file, whose key and signature lines are base64 again, so each is decoded
 * twice. verify() first checks the form, the algorithm and the key id, then the signature over the
 * package, and last the one over the trusted comment; it succeeds only if both signatures match.
 */
#include "update/minisign.h"

#include <algorithm>
#include <optional>
#include <sodium.h>
#include <string>
#include <vector>

namespace varnholt {

namespace {

constexpr std::size_t key_id_size = 8;
// Key and signature lines both begin with two algorithm letters and the key id. That makes 2 + 8 +
// 32 = 42 bytes for a key and 2 + 8 + 64 = 74 for a signature.
constexpr std::size_t key_line_size = 2 + key_id_size + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t signature_line_size = 2 + key_id_size + crypto_sign_BYTES;
constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";
constexpr std::size_t prehash_size = crypto_generichash_BYTES_MAX; // BLAKE2b-512

Result<void> start_sodium() {
    // sodium_init() returns 1 when the library is already running, so only a negative value is a
    // failure and each entry point may call this.
    if (sodium_init() < 0) {
        return fail("the signature library could not start");
    }
    return {};
}

/// Standard base64 with padding; surrounding line breaks and spaces are ignored, anything else that is not
/// base64 makes the whole text invalid.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    // Room for three bytes per four characters, plus three for an incomplete last group: 56
    // characters get 45 bytes, of which 42 are used.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder may stop at a foreign character and still report success,
    // so the text counts as valid only if the end was reached.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

/// The lines of a minisign file, without line ends; a final line break does not add an empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without a line break find() gives npos, which is cut to the text's length; the remainder
        // is then the last line, and the removal below is capped so that it does not run past the
        // end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// A view, not a copy: the decoded bytes must outlive it and the lines cut from it.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

Result<MinisignKey> MinisignKey::parse(std::string_view file_base64) {
    if (auto started = start_sodium(); !started) {
        return fail(started.error());
    }
    const auto invalid = [] { return fail("the update key is not a minisign public key"); };
    const auto file = decode_base64(file_base64);
    if (!file) {
        return invalid();
    }
    const auto lines = lines_of(as_text(*file));
    if (lines.size() < 2 || !lines[0].starts_with(untrusted_prefix)) {
        return invalid();
    }
    const auto key_line = decode_base64(lines[1]);
    // The size is checked before the letters and the copies below, which rely on all 42 bytes
    // being there.
    if (!key_line || key_line->size() != key_line_size || (*key_line)[0] != 'E' || (*key_line)[1] != 'd') {
        return invalid();
    }
    MinisignKey key;
    std::copy_n(key_line->begin() + 2, key_id_size, key.key_id_.begin());
    std::copy_n(key_line->begin() + 2 + key_id_size, crypto_sign_PUBLICKEYBYTES, key.public_key_.begin());
    return key;
}

Result<void> MinisignKey::verify(std::string_view signature_base64,
                                 std::span<const std::uint8_t> message) const {
    if (auto started = start_sodium(); !started) {
        return fail(started.error());
    }
    const auto invalid = [] { return fail("the package signature is not a minisign signature"); };
    const auto file = decode_base64(signature_base64);
    if (!file) {
        return invalid();
    }
    const auto lines = lines_of(as_text(*file));
    // The four lines are the untrusted comment, the signature, the trusted comment and the global
    // signature. The first is covered by neither signature and is not used beyond its prefix.
    if (lines.size() < 4 || !lines[0].starts_with(untrusted_prefix) ||
        !lines[2].starts_with(trusted_prefix)) {
        return invalid();
    }
    const auto signature_line = decode_base64(lines[1]);
    const auto global_signature = decode_base64(lines[3]);
    if (!signature_line || signature_line->size() != signature_line_size || !global_signature ||
        global_signature->size() != crypto_sign_BYTES) {
        return invalid();
    }

    // "Ed" signs the package bytes themselves, "ED" their 64-byte BLAKE2b hash, so the letters
    // decide what is verified below.
    const std::string_view algorithm = as_text(*signature_line).substr(0, 2);
    if (algorithm != "Ed" && algorithm != "ED") {
        return fail("the package signature uses an unknown algorithm");
    }
    // The id proves nothing by itself; it lets a wrong key be reported apart from a package that
    // does not match.
    if (!std::equal(key_id_.begin(), key_id_.end(), signature_line->begin() + 2)) {
        return fail("the package was signed with another key than the update key");
    }
    const std::uint8_t* signature = signature_line->data() + 2 + key_id_size;

    int verdict = 0;
    if (algorithm == "ED") {
        std::array<std::uint8_t, prehash_size> hash{};
        crypto_generichash(hash.data(), hash.size(), message.data(), message.size(), nullptr, 0);
        verdict = crypto_sign_verify_detached(signature, hash.data(), hash.size(), public_key_.data());
    } else {
        verdict = crypto_sign_verify_detached(signature, message.data(), message.size(), public_key_.data());
    }
    if (verdict != 0) {
        return fail("the package signature does not match the package");
    }

    // The global signature binds the trusted comment to the signature, so the comment cannot be swapped.
    const std::string_view trusted_comment = lines[2].substr(trusted_prefix.size());
    // The signed bytes are the 64 of the bare signature, without letters and key id, followed by
    // the comment without its prefix. Any other order or an included prefix would make a genuine
    // file fail.
    std::vector<std::uint8_t> signed_comment(signature, signature + crypto_sign_BYTES);
    signed_comment.insert(signed_comment.end(), trusted_comment.begin(), trusted_comment.end());
    if (crypto_sign_verify_detached(global_signature->data(), signed_comment.data(), signed_comment.size(),
                                    public_key_.data()) != 0) {
        return fail("the trusted comment of the package signature is not signed by the update key");
    }
    return {};
}

} // namespace varnholt
