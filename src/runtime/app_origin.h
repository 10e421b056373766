#pragma once
// The application origin: every page and asset of the client comes from varnholt://localhost/.

#include "lib/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

inline constexpr std::string_view app_scheme = "varnholt";
/// The root of the application origin, with its trailing slash.
inline constexpr std::string_view app_origin_root = "varnholt://localhost/";

/// Whether `uri` is a page or file of the application origin. Nothing else may use the framework commands
/// or stay loaded in a window of the client.
bool is_application_uri(std::string_view uri);

/// The full address of a page given relative to the application origin ("index.html#chat"), or the sentence
/// saying why it is not a page of the client (an address on another origin, an unreadable address).
Result<std::string> application_page_url(std::string_view relative);

/// The asset path an application-scheme request asks for ("/assets/x.js"), percent-decoded, without query
/// or fragment; nothing when the request is not for the application origin.
std::optional<std::string> asset_path_of(std::string_view uri);

} // namespace varnholt
