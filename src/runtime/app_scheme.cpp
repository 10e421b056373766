/*
 * Answers the web engine's requests for the application scheme from memory. Registration ties the
 * scheme to one callback, which reduces the request's address to an asset path, looks it up and
 * passes the result to a shared response builder. A request outside the application origin gets an
 * empty 404 through the same builder. Each request is finished before the callback returns.
 */
#include "runtime/app_scheme.h"

#include "runtime/app_origin.h"
#include "runtime/glib_ptr.h"

#include <app_context/context.h>
#include <libsoup/soup.h>
#include <string>
#include <vector>

namespace varnholt {

namespace {

struct SoupHeadersUnref {
    void operator()(SoupMessageHeaders* headers) const { soup_message_headers_unref(headers); }
};

void respond(WebKitURISchemeRequest* request, app_context::ServedAsset asset) {
    // Taken before the bytes are moved out below; afterwards the asset's own vector no longer
    // holds them.
    const auto size = static_cast<gint64>(asset.bytes.size());
    // The decompressed bytes move into the GBytes, which frees them when WebKit has read them.
    auto owned = std::make_unique<std::vector<std::uint8_t>>(std::move(asset.bytes));
    // The pointer is read in its own statement because the order in which call arguments are
    // evaluated is unspecified: release() could otherwise empty `owned` before data() was called
    // on it.
    const void* data = owned->data();
    const GBytesPtr bytes(g_bytes_new_with_free_func(
        data, static_cast<gsize>(size), &release_boxed<std::vector<std::uint8_t>>, owned.release()));
    const GObjectPtr<GInputStream> stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    const GObjectPtr<WebKitURISchemeResponse> response =
        adopt(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(asset.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), asset.content_type.c_str());
    std::unique_ptr<SoupMessageHeaders, SoupHeadersUnref> headers(
        soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
    soup_message_headers_append(headers.get(), "Content-Type", asset.content_type.c_str());
    // The policy goes out as a header only when the asset carries one; an asset without one gets
    // no such header, not an empty one.
    if (asset.content_security_policy) {
        soup_message_headers_append(headers.get(), "Content-Security-Policy",
                                    asset.content_security_policy->c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers.release()); // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void answer(WebKitURISchemeRequest* request, gpointer) {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    // The path alone reaches the lookup: the fragment and query never do.
    const std::optional<std::string> path = asset_path_of(uri != nullptr ? uri : "");
    if (!path) {
        // The request still has to be finished, or the page would wait for an answer that never
        // comes.
        respond(request, {404, "", "text/plain", {}, std::nullopt});
        return;
    }
    respond(request, app_context::AssetTable::serve(*path));
}

} // namespace

void register_application_scheme(WebKitWebContext* context) {
    const std::string scheme(app_scheme);
    // The callback takes no user data, so there is no state to keep alive for it and no destroy
    // function to pass.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &answer, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

} // namespace varnholt
