// The configuration compiled into the host.

#include "app_context/context.h"
#include "test_files.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <sodium.h>

namespace varnholt::app_context {
namespace {

// Pins the values build_context() returns: identity, main window, updater and icon. Each test asks
// for the context anew and reads one part of it. Identity and window are compared with literals,
// the updater key is decoded and compared with the key file on disk, and the icon is checked by
// its pixels. Changing a product value, the version included, means changing it here too.
TEST(Context, IdentityNamesThisClient) {
    const Identity identity = build_context().identity;
    EXPECT_EQ(identity.product_name, "Varnholt New Client");
    EXPECT_EQ(identity.package_name, "varnholt-new-client");
    EXPECT_EQ(identity.version, "0.2.62");
    EXPECT_EQ(identity.authors, "Varnholt");
    EXPECT_EQ(identity.description, "Varnholt New Client");
    EXPECT_EQ(identity.identifier, "com.varnholt.newclient");
}

TEST(Context, MainWindowOpensAt1440By880AndStopsAt720By480) {
    const MainWindow w = build_context().main_window;
    EXPECT_EQ(w.label, "main");
    EXPECT_EQ(w.page, "index.html");
    EXPECT_EQ(w.title, "Varnholt New Client");
    EXPECT_EQ(std::pair(w.width, w.height), std::pair(1440, 880));
    EXPECT_EQ(std::pair(w.min_width, w.min_height), std::pair(720, 480));
    EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable);
    EXPECT_TRUE(w.visible && w.focus && w.decorations);
    EXPECT_FALSE(w.fullscreen || w.maximized || w.always_on_top);
}

TEST(Context, UpdaterKeyIsTheWholePublicKeyFileInBase64) {
    const Updater updater = build_context().updater;
    EXPECT_EQ(updater.endpoint, "https://downloads.varnholt.net/client-updates/update.json");
    ASSERT_EQ(updater.pubkey.size(), 152u);
    // Base64 text is longer than the bytes it stands for, so a buffer of the encoded length is
    // always large enough; it is cut to the decoded size below.
    std::vector<std::uint8_t> decoded(updater.pubkey.size());
    std::size_t decoded_size = 0;
    // With no characters to ignore and no end pointer, sodium fails unless the whole text is valid
    // base64, so stray line breaks or trailing characters are caught.
    ASSERT_EQ(sodium_base642bin(decoded.data(), decoded.size(), updater.pubkey.data(), updater.pubkey.size(),
                                nullptr, &decoded_size, nullptr, sodium_base64_VARIANT_ORIGINAL),
              0);
    decoded.resize(decoded_size);
    EXPECT_EQ(decoded, testing::read_bytes(VARNHOLT_UPDATER_KEY_FILE));
    const std::string file(decoded.begin(), decoded.end());
    EXPECT_TRUE(file.starts_with("untrusted comment: minisign public key "));
    // A minisign public key file has a comment line and a key line. Two line ends show that both
    // were encoded, not the key line alone.
    EXPECT_EQ(std::ranges::count(file, '\n'), 2);
}

TEST(Context, WindowIconIs32By32RgbaWithAnEmblemOnATransparentGround) {
    const Icon icon = build_context().icon;
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.rgba.size(), 4096u);
    // Pixels are stored row by row, four bytes each with alpha last: (16, 16) is at (16 * 32 + 16)
    // * 4 + 3 = 2115. The size check above, 32 * 32 * 4 = 4096, must come first to keep these
    // indexes in range.
    auto alpha = [&](int x, int y) { return icon.rgba[static_cast<std::size_t>((y * 32 + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(31, 31), 0);
    EXPECT_EQ(alpha(16, 16), 255);
    std::set<std::array<std::uint8_t, 3>> colours;
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4)
        if (icon.rgba[i + 3] == 255)
            colours.insert({icon.rgba[i], icon.rgba[i + 1], icon.rgba[i + 2]});
    EXPECT_GT(colours.size(), 3u); // a picture, not a filled square
}

} // namespace
} // namespace varnholt::app_context
