#pragma once
// The application context: everything the host knows about itself, generated at build time and compiled in.
// Nothing here changes at run time and nothing is read from a file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::app_context {

struct Identity {
    std::string_view product_name; // "Varnholt New Client"
    std::string_view package_name; // "varnholt-new-client"
    std::string_view version;      // "0.2.62"
    std::string_view authors;
    std::string_view description;
    std::string_view identifier; // "com.varnholt.newclient"
};

/// The one window of the configuration ("main"); pop-outs are created by the interface with their own
/// settings.
struct MainWindow {
    std::string_view label;
    std::string_view page; // relative to the application origin, "index.html"
    std::string_view title;
    int width, height;         // inner size, logical pixels
    int min_width, min_height; // minimum inner size
    bool resizable, maximizable, minimizable, closable;
    bool fullscreen, maximized, visible, focus, decorations, always_on_top;
};

struct Updater {
    std::string_view endpoint; // the update feed
    std::string_view pubkey;   // base64 of a two-line minisign public-key file (152 characters)
};

/// The default window icon: 32 x 32 pixels, RGBA, 4,096 bytes.
struct Icon {
    int width, height;
    std::span<const std::uint8_t> rgba;
};

/// A reply of the application scheme.
struct ServedAsset {
    int status;               // 200, or 404 when not even the page shell can be served
    std::string path;         // the entry actually served ("/index.html" after a fallback); empty on 404
    std::string content_type; // of the entry actually served; "text/plain" on 404
    std::vector<std::uint8_t> bytes;                    // on 404 a short sentence
    std::optional<std::string> content_security_policy; // set on page (HTML) replies
};

/// The embedded, brotli-compressed interface assets behind a compile-time perfect hash.
class AssetTable {
  public:
    /// The entry with exactly this path, freshly decompressed; nothing when there is no such entry or its
    /// bytes do not decompress.
    static std::optional<std::vector<std::uint8_t>> lookup(std::string_view path);
    /// Answers a request path of the application scheme: the path, then path + ".html", then
    /// path + "/index.html", then "/index.html"; the first entry that exists and decompresses is served.
    static ServedAsset serve(std::string_view request_path);
    static std::size_t size();
    static std::vector<std::string_view> paths();
    /// The "'sha256-...'" sources of the scripts the host injects into every page.
    static std::span<const std::string_view> script_hashes();
    /// Per-page hash list: empty for "/index.html", nothing for any other path.
    static std::optional<std::span<const std::string_view>> page_hashes(std::string_view path);
};

/// The framework commands ("plugin:<family>|<command>") granted to the windows "main" and "pop-*".
class AllowList {
  public:
    static bool grants(std::string_view command);
    /// Whether a window with this label is covered by the grant ("main" exactly, or "pop-" and anything).
    static bool covers_label(std::string_view label);
    static std::span<const std::string_view> commands();
};

struct Context {
    Identity identity;
    MainWindow main_window;
    std::string_view content_security_policy; // the policy without the script hashes
    Updater updater;
    Icon icon;
};

/// The whole context. Cheap; the runtime calls it once, on a thread of its own with an 8 MiB stack.
Context build_context();

} // namespace varnholt::app_context
