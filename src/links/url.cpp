#include "links/url.h"

#include "lib/ascii.h"
#include "links/host.h"
#include "links/percent_encoding.h"

#include <algorithm>

namespace varnholt::links {

namespace {

using Segments = std::vector<std::string>;

bool equals_ignoring_case(std::string_view text, std::string_view lower_case) {
    return text.size() == lower_case.size() && std::equal(text.begin(), text.end(), lower_case.begin(),
                                                          [](char a, char b) { return ascii_lower(a) == b; });
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") {
        return 80;
    }
    if (scheme == "https" || scheme == "wss") {
        return 443;
    }
    if (scheme == "ftp") {
        return 21;
    }
    return std::nullopt;
}

bool is_special(std::string_view scheme) {
    return scheme == "file" || default_port(scheme).has_value();
}

bool is_single_dot(std::string_view segment) {
    return segment == "." || equals_ignoring_case(segment, "%2e");
}

bool is_double_dot(std::string_view segment) {
    return segment == ".." || equals_ignoring_case(segment, ".%2e") ||
           equals_ignoring_case(segment, "%2e.") || equals_ignoring_case(segment, "%2e%2e");
}

bool is_windows_drive_letter(std::string_view text) {
    return text.size() == 2 && is_ascii_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

/// The length of the scheme when `text` starts with one and its ":", else 0.
std::size_t scheme_length(std::string_view text) {
    if (text.empty() || !is_ascii_alpha(text[0])) {
        return 0;
    }
    std::size_t length = 1;
    while (length < text.size() && (is_ascii_alpha(text[length]) || is_ascii_digit(text[length]) ||
                                    std::string_view("+-.").find(text[length]) != text.npos)) {
        ++length;
    }
    return length < text.size() && text[length] == ':' ? length : 0;
}

/// Cuts the first `separator` and what follows it off `text`, returning what followed.
std::optional<std::string_view> cut(std::string_view& text, char separator) {
    const auto at = text.find(separator);
    if (at == text.npos) {
        return std::nullopt;
    }
    const auto rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

/// Drops the last segment, except the drive letter that roots a file path.
void shorten(Url& url, Segments& path) {
    if (url.scheme == "file" && path.size() == 1 && path[0].size() == 2 && is_ascii_alpha(path[0][0]) &&
        path[0][1] == ':') {
        return;
    }
    if (!path.empty()) {
        path.pop_back();
    }
}

/// Appends the segments of `text` (a path without its leading "/"), resolving "." and ".." as they come.
void append_path(Url& url, std::string_view text) {
    auto& path = std::get<Segments>(url.path);
    for (;;) {
        const auto slash = text.find('/');
        const bool last = slash == text.npos;
        std::string segment;
        percent_encode(segment, text.substr(0, slash), EncodeSet::path);
        if (is_double_dot(segment)) {
            shorten(url, path);
            if (last) {
                path.emplace_back();
            }
        } else if (is_single_dot(segment)) {
            if (last) {
                path.emplace_back();
            }
        } else {
            if (url.scheme == "file" && path.empty() && is_windows_drive_letter(segment)) {
                segment[1] = ':';
            }
            path.push_back(std::move(segment));
        }
        if (last) {
            return;
        }
        text.remove_prefix(slash + 1);
    }
}

/// After the authority: a path written as "/..." or nothing. A special URL always has a path, "/" at least.
void append_path_after_authority(Url& url, std::string_view text, bool special) {
    if (text.starts_with('/')) {
        append_path(url, text.substr(1));
    } else if (special) {
        append_path(url, text);
    }
}

/// The port written as `text` (digits only, possibly none), or nothing when it is not one. A port that is
/// not written or is the scheme's default is absent from the URL.
std::optional<std::optional<std::uint16_t>> parse_port(std::string_view text, std::string_view scheme) {
    constexpr std::uint32_t highest = 65535;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (!is_ascii_digit(c)) {
            return std::nullopt;
        }
        value = std::min(value * 10 + static_cast<std::uint32_t>(c - '0'), highest + 1);
    }
    if (value > highest) {
        return std::nullopt;
    }
    if (text.empty() || default_port(scheme) == value) {
        return std::optional<std::uint16_t>();
    }
    return static_cast<std::uint16_t>(value);
}

/// The authority ("user:password@host:port") at the start of `text`; `text` keeps what follows it. False when
/// it is invalid.
bool parse_authority(Url& url, std::string_view& text, bool special) {
    const auto end = std::min(text.find('/'), text.size());
    std::string_view authority = text.substr(0, end);
    text.remove_prefix(end);

    if (const auto at = authority.rfind('@'); at != authority.npos) {
        // Only the last "@" ends the user information; earlier ones belong to it and are encoded.
        std::string_view userinfo = authority.substr(0, at);
        authority.remove_prefix(at + 1);
        if (authority.empty()) {
            return false;
        }
        if (const auto password = cut(userinfo, ':')) {
            percent_encode(url.password, *password, EncodeSet::userinfo);
        }
        percent_encode(url.username, userinfo, EncodeSet::userinfo);
    }

    // A ":" inside "[...]" belongs to an IPv6 address, not to the port.
    std::size_t colon = authority.npos;
    bool in_brackets = false;
    for (std::size_t i = 0; i < authority.size() && colon == authority.npos; ++i) {
        if (authority[i] == '[') {
            in_brackets = true;
        } else if (authority[i] == ']') {
            in_brackets = false;
        } else if (authority[i] == ':' && !in_brackets) {
            colon = i;
        }
    }
    const std::string_view host_text = authority.substr(0, colon);
    if ((colon != authority.npos || special) && host_text.empty()) {
        return false;
    }
    url.host = parse_host(host_text, special);
    if (!url.host) {
        return false;
    }
    if (colon != authority.npos) {
        const auto port = parse_port(authority.substr(colon + 1), url.scheme);
        if (!port) {
            return false;
        }
        url.port = *port;
    }
    return true;
}

/// What follows "file:". The host is optional ("file:///x", "file://server/x"), a drive letter where the host
/// would be starts the path, and "localhost" means no host.
bool parse_file(Url& url, std::string_view text) {
    url.host = "";
    if (!text.starts_with("//")) {
        append_path(url, text.starts_with('/') ? text.substr(1) : text);
        return true;
    }
    text.remove_prefix(2);
    const std::string_view host_text = text.substr(0, text.find('/'));
    if (is_windows_drive_letter(host_text)) {
        append_path(url, text);
        return true;
    }
    if (!host_text.empty()) {
        url.host = parse_host(host_text, true);
        if (!url.host) {
            return false;
        }
        if (*url.host == "localhost") {
            url.host = "";
        }
    }
    append_path_after_authority(url, text.substr(host_text.size()), true);
    return true;
}

} // namespace

std::optional<Url> parse_url(std::string_view text) {
    const std::size_t length = scheme_length(text);
    if (length == 0) {
        return std::nullopt;
    }
    Url url;
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                   std::back_inserter(url.scheme), ascii_lower);
    text.remove_prefix(length + 1);

    // Every part before them ends at the first "#" and at the first "?" before it, so they can be cut off
    // first.
    const bool special = is_special(url.scheme);
    if (const auto fragment = cut(text, '#')) {
        url.fragment.emplace();
        percent_encode(*url.fragment, *fragment, EncodeSet::fragment);
    }
    if (const auto query = cut(text, '?')) {
        url.query.emplace();
        percent_encode(*url.query, *query, special ? EncodeSet::special_query : EncodeSet::query);
    }

    if (url.scheme == "file") {
        return parse_file(url, text) ? std::optional(std::move(url)) : std::nullopt;
    }
    if (special) {
        // Any number of slashes may stand between "http:" and the host.
        text.remove_prefix(std::min(text.find_first_not_of('/'), text.size()));
    } else if (!text.starts_with('/')) {
        url.path = std::string();
        percent_encode(std::get<std::string>(url.path), text, EncodeSet::c0_control);
        return url;
    } else if (!text.starts_with("//")) {
        append_path(url, text.substr(1));
        return url;
    } else {
        text.remove_prefix(2);
    }
    if (!parse_authority(url, text, special)) {
        return std::nullopt;
    }
    append_path_after_authority(url, text, special);
    return url;
}

std::string Url::href() const {
    std::string out = scheme + ":";
    if (host) {
        out += "//";
        if (!username.empty() || !password.empty()) {
            out += username;
            if (!password.empty()) {
                out += ":" + password;
            }
            out += "@";
        }
        out += *host;
        if (port) {
            out += ":" + std::to_string(*port);
        }
    }
    if (const auto* opaque = std::get_if<std::string>(&path)) {
        out += *opaque;
    } else {
        const auto& segments = std::get<Segments>(path);
        // "/." keeps a path that starts with an empty segment from reading as a host.
        if (!host && segments.size() > 1 && segments[0].empty()) {
            out += "/.";
        }
        for (const auto& segment : segments) {
            out += "/" + segment;
        }
    }
    if (query) {
        out += "?" + *query;
    }
    if (fragment) {
        out += "#" + *fragment;
    }
    return out;
}

} // namespace varnholt::links
