/*
 * Checks which minisign keys and signatures MinisignKey accepts, and with which message it refuses
 * the others. Two signers made once for the suite sign a real file, and the tests damage the
 * results in one chosen place. The text is base64 around a file of lines, some of which are base64
 * themselves, so the helpers unwrap both layers, apply the change and wrap everything up again.
 * That way a refusal comes from the damaged part and not from the wrapping around it.
 */
#include "update/minisign.h"
#include "update_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <sodium.h>

namespace varnholt {
namespace {

using test::base64;

// The decoded bytes are never more than the characters, so a buffer of the text's size is enough
// and is cut to the real length at the end.
std::string unbase64(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        // Throws instead of returning something empty, so that broken test data cannot pass for a
        // refusal by the code under test.
        throw std::runtime_error("bad base64 in a test");
    }
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

std::string encode(const std::string& text) {
    return base64({text.begin(), text.end()});
}

// Takes only what stands before a line break: "a\nb" gives just "a". Text to be taken apart here
// must therefore end with a break, as join_lines makes it.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

/// A signature file (base64, as in the feed) with one line changed by `edit`.
std::string edited(const std::string& signature_base64, std::size_t line,
                   const std::function<void(std::string&)>& edit) {
    // Lines count from 0: 1 is the signature, 2 the trusted comment and 3 the global signature. A
    // line that is not there makes at() throw.
    auto lines = lines_of(unbase64(signature_base64));
    edit(lines.at(line));
    return encode(join_lines(lines));
}

/// A base64 line of a minisign file with its decoded bytes changed by `edit`.
std::function<void(std::string&)> in_binary(const std::function<void(std::string&)>& edit) {
    // Captured by copy, because the returned function is called after the reference parameter may
    // be gone.
    return [edit](std::string& line) {
        std::string bytes = unbase64(line);
        edit(bytes);
        line = encode(bytes);
    };
}

class Minisign : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<test::TempDir>();
        // A folder for each signer, so that the two key pairs cannot overwrite each other's files.
        std::filesystem::create_directory(folder_->path() / "one");
        std::filesystem::create_directory(folder_->path() / "two");
        signer_ = std::make_unique<test::MinisignSigner>(folder_->path() / "one");
        other_signer_ = std::make_unique<test::MinisignSigner>(folder_->path() / "two");
        // The signers read this file while verify gets message(), so both must come from
        // message_text or no signature would match.
        test::write_text(message_file(), std::string(message_text));
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the signers were made with paths inside the folder, so it is
        // removed last.
        other_signer_.reset();
        signer_.reset();
        folder_.reset();
    }
    static std::filesystem::path message_file() { return folder_->path() / "package.tar.gz"; }
    static std::span<const std::uint8_t> message() {
        return {reinterpret_cast<const std::uint8_t*>(message_text.data()), message_text.size()};
    }
    static MinisignKey key() { return MinisignKey::parse(signer_->public_key_base64()).value(); }

    static constexpr std::string_view message_text = "the bytes of an update package\n";
    static inline std::unique_ptr<test::TempDir> folder_;
    static inline std::unique_ptr<test::MinisignSigner> signer_;
    static inline std::unique_ptr<test::MinisignSigner> other_signer_;
};

TEST_F(Minisign, AcceptsPlainAndPrehashedSignatures) {
    for (bool legacy : {false, true}) {
        const auto signature = signer_->sign(message_file(), legacy);
        // The first two bytes of the signature line name the algorithm: "Ed" signs the package
        // itself, "ED" its hash. Checking them shows that the signer really produced both kinds.
        EXPECT_EQ(unbase64(lines_of(unbase64(signature)).at(1)).substr(0, 2), legacy ? "Ed" : "ED");
        const auto verified = key().verify(signature, message());
        EXPECT_TRUE(verified) << (legacy ? "plain: " : "pre-hashed: ") << verified.error();
    }
}

TEST_F(Minisign, RefusesWhatDoesNotHold) {
    const auto prehashed = signer_->sign(message_file());
    const auto plain = signer_->sign(message_file(), true);
    // One letter differs and the length stays the same, so only the signature check can notice it.
    const std::string tampered_text = "the bytes of an update packagf\n";
    const std::span tampered(reinterpret_cast<const std::uint8_t*>(tampered_text.data()),
                             tampered_text.size());

    struct Case {
        const char* name;
        std::string signature;
        std::span<const std::uint8_t> message;
        const char* error;
    };
    // The decoded signature line has 2 bytes of algorithm, 8 of key id and 64 of signature, so
    // b[0] and b[1] change the algorithm and b[20] falls into the signature. The global signature
    // covers the signature bytes as well, so the flipped bit breaks both; the expected message
    // shows that the package signature is checked first. Dropping one byte leaves 73 instead of
    // 74, which is refused for its form.
    const Case cases[] = {
        {"changed package, pre-hashed", prehashed, tampered,
         "the package signature does not match the package"},
        {"changed package, plain", plain, tampered, "the package signature does not match the package"},
        {"signed by another key", other_signer_->sign(message_file()), message(),
         "the package was signed with another key than the update key"},
        {"changed trusted comment", edited(prehashed, 2, [](std::string& l) { l += " and more"; }), message(),
         "the trusted comment of the package signature is not signed by the update key"},
        {"plain signature claimed pre-hashed",
         edited(plain, 1, in_binary([](std::string& b) { b[1] = 'D'; })), message(),
         "the package signature does not match the package"},
        {"unknown algorithm", edited(prehashed, 1, in_binary([](std::string& b) { b[0] = 'X'; })), message(),
         "the package signature uses an unknown algorithm"},
        {"flipped signature bit", edited(prehashed, 1, in_binary([](std::string& b) { b[20] ^= 1; })),
         message(), "the package signature does not match the package"},
        {"short signature line", edited(prehashed, 1, in_binary([](std::string& b) { b.pop_back(); })),
         message(), "the package signature is not a minisign signature"},
        {"short global signature", edited(prehashed, 3, in_binary([](std::string& b) { b.pop_back(); })),
         message(), "the package signature is not a minisign signature"},
        {"no trusted comment", edited(prehashed, 2, [](std::string& l) { l = "comment: x"; }), message(),
         "the package signature is not a minisign signature"},
        {"three lines", encode(join_lines({"untrusted comment: x", "RWQ=", "trusted comment: y"})), message(),
         "the package signature is not a minisign signature"},
        {"not base64", "not base64!", message(), "the package signature is not a minisign signature"},
        {"empty", "", message(), "the package signature is not a minisign signature"},
    };
    for (const Case& c : cases) {
        const auto verified = key().verify(c.signature, c.message);
        ASSERT_FALSE(verified) << c.name;
        // The exact text is compared, so a case refused for some other reason than the intended
        // one fails too.
        EXPECT_EQ(verified.error(), c.error) << c.name;
    }
}

TEST_F(Minisign, KeyWithTheRightIdButOtherBytesRefusesTheSignature) {
    // Only the key id is taken from the configured key's line; the key bytes of the other pair make the check
    // fail on the signature itself.
    const auto ours = lines_of(unbase64(signer_->public_key_base64()));
    const auto theirs = lines_of(unbase64(other_signer_->public_key_base64()));
    // The decoded key line has 2 bytes of algorithm, 8 of key id and 32 of key, so the cut at 10
    // joins our id to their key.
    const std::string mixed_line = unbase64(ours[1]).substr(0, 10) + unbase64(theirs[1]).substr(10);
    const auto mixed = MinisignKey::parse(encode(join_lines({ours[0], encode(mixed_line)})));
    ASSERT_TRUE(mixed) << mixed.error();
    const auto verified = mixed->verify(signer_->sign(message_file()), message());
    ASSERT_FALSE(verified);
    EXPECT_EQ(verified.error(), "the package signature does not match the package");
}

TEST_F(Minisign, MalformedKeysAreRefused) {
    const auto good = lines_of(unbase64(signer_->public_key_base64()));
    // These are 42 bytes, so the short and long cases below miss the right length by one on either
    // side. "ED" is valid in a signature but not in a key.
    const std::string key_bytes = unbase64(good[1]);
    const std::pair<const char*, std::string> cases[] = {
        {"not base64", "###"},
        {"empty", ""},
        {"one line", encode(good[0] + "\n")},
        {"no comment", encode(join_lines({"comment: x", good[1]}))},
        {"key line not base64", encode(join_lines({good[0], "RW?"}))},
        {"short key", encode(join_lines({good[0], encode(key_bytes.substr(0, 41))}))},
        {"long key", encode(join_lines({good[0], encode(key_bytes + "x")}))},
        {"other algorithm", encode(join_lines({good[0], encode("ED" + key_bytes.substr(2))}))},
    };
    for (const auto& [name, text] : cases) {
        const auto parsed = MinisignKey::parse(text);
        ASSERT_FALSE(parsed) << name;
        EXPECT_EQ(parsed.error(), "the update key is not a minisign public key") << name;
    }
    // Line ends of either kind and no final line break are fine.
    EXPECT_TRUE(MinisignKey::parse(encode(good[0] + "\r\n" + good[1])));
}

} // namespace
} // namespace varnholt
