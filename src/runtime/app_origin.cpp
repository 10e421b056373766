/*
 * Parses addresses with GLib and compares their parts to decide whether they belong to the
 * application origin. Resolving a page and taking an asset path both go through that one test, so
 * they agree on what is the client's own. Text that does not parse counts as outside the origin.
 */
#include "runtime/app_origin.h"

#include "runtime/glib_ptr.h"

#include <glib.h>

namespace varnholt {

namespace {

struct GUriUnref {
    void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using GUriPtr = std::unique_ptr<GUri, GUriUnref>;

// Copied because a view need not end in a NUL. Escapes stay as written, and the result is null
// when the text does not parse.
GUriPtr parse(std::string_view text) {
    const std::string owned(text);
    return GUriPtr(g_uri_parse(owned.c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

// A port of -1 means none was written, so even a correct host with an explicit port is refused.
bool on_application_origin(GUri* uri) {
    const char* host = g_uri_get_host(uri);
    return g_strcmp0(g_uri_get_scheme(uri), "varnholt") == 0 && host != nullptr &&
           g_ascii_strcasecmp(host, "localhost") == 0 && g_uri_get_port(uri) == -1 &&
           g_uri_get_userinfo(uri) == nullptr;
}

} // namespace

bool is_application_uri(std::string_view uri) {
    const GUriPtr parsed = parse(uri);
    return parsed && on_application_origin(parsed.get());
}

Result<std::string> application_page_url(std::string_view relative) {
    const std::string owned(relative);
    const std::string root(app_origin_root);
    GError* raw_error = nullptr;
    const GPtr<char> resolved(
        g_uri_resolve_relative(root.c_str(), owned.c_str(), G_URI_FLAGS_ENCODED, &raw_error));
    const GErrorPtr error(raw_error);
    // Checked after resolving, because a full address given as `relative` replaces the root
    // instead of extending it.
    if (!resolved || !is_application_uri(resolved.get())) {
        return fail("The address " + owned + " is not a page of the client.");
    }
    return std::string(resolved.get());
}

std::optional<std::string> asset_path_of(std::string_view uri) {
    const GUriPtr parsed = parse(uri);
    if (!parsed || !on_application_origin(parsed.get())) {
        return std::nullopt;
    }
    const char* path = g_uri_get_path(parsed.get());
    if (path == nullptr || path[0] == '\0') {
        return std::string("/");
    }
    // A path whose escapes do not decode (or decode to a NUL) is looked up as it came; it names no asset,
    // so it gets the page shell like any other unknown path.
    const GPtr<char> decoded(g_uri_unescape_string(path, nullptr));
    // For example, "/a%20b.js?v=1#top" gives "/a b.js".
    return std::string(decoded ? decoded.get() : path);
}

} // namespace varnholt
