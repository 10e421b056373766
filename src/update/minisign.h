#pragma once
// Minisign signatures (Ed25519 through libsodium): the key the packages must be signed with, and the check of
// a detached signature file against a package.

#include "lib/result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace varnholt {

class MinisignKey {
  public:
    /// Reads the configured key: base64 of a minisign public-key file, whose first line is an untrusted
    /// comment and whose second line is base64 of "Ed", the 8-byte key id and the 32-byte Ed25519 key.
    static Result<MinisignKey> parse(std::string_view file_base64);

    /// Checks `signature_base64` (base64 of a minisign signature file: untrusted comment, signature line,
    /// trusted comment, global signature) against `message`. Both the plain ("Ed") and the BLAKE2b-512
    /// pre-hashed ("ED") algorithms are accepted; the signature's key id must be this key's, and both the
    /// signature and the global signature over the trusted comment must hold.
    Result<void> verify(std::string_view signature_base64, std::span<const std::uint8_t> message) const;

  private:
    std::array<std::uint8_t, 8> key_id_{};
    std::array<std::uint8_t, 32> public_key_{};
};

} // namespace varnholt
