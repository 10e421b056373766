#include "asset_names.h"

#include "artwork_kinds.h"

#include <algorithm>
#include <array>
#include <vector>

namespace varnholt::asset_packer {

namespace {

constexpr std::string_view assets_folder = "/assets/";
constexpr std::string_view guide_folder = "/guide/";
constexpr std::size_t content_hash_length = 8;

/// Files with a fixed name, outside the hashed folder.
constexpr std::array<std::string_view, 2> fixed_names{"/index.html", "/storage-namespace.js"};

/// Content-hashed files under "/assets/": the name before the hash, and the extension.
struct HashedName {
    std::string_view stem;
    std::string_view extension;
};

constexpr std::array<std::string_view, 5> guide_keys{"main", "settings", "map", "profiles", "library"};

const std::vector<HashedName>& hashed_names() {
    static const std::vector<HashedName> names = [] {
        std::vector<HashedName> all{{"index", "js"},
                                    {"index", "css"},
                                    {"lua.worker", "js"},
                                    {"glue", "wasm"},
                                    {"worldLayout.worker", "js"},
                                    {"worldExport.worker", "js"},
                                    {"regexVerdicts.worker", "js"},
                                    {"window", "js"},
                                    {"webviewWindow", "js"},
                                    {"dpi", "js"}};
        for (std::string_view kind : artwork_kinds)
            all.push_back({kind, "png"});
        return all;
    }();
    return names;
}

bool is_content_hash(std::string_view text) {
    return text.size() == content_hash_length && std::ranges::all_of(text, [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
           });
}

std::optional<std::size_t> hashed_slot(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = name.substr(dot + 1);
    if (base.size() < content_hash_length + 2 || base[base.size() - content_hash_length - 1] != '-')
        return std::nullopt;
    if (!is_content_hash(base.substr(base.size() - content_hash_length)))
        return std::nullopt;
    const std::string_view stem = base.substr(0, base.size() - content_hash_length - 1);
    const auto& names = hashed_names();
    const auto found = std::ranges::find_if(
        names, [&](const HashedName& known) { return known.stem == stem && known.extension == extension; });
    if (found == names.end())
        return std::nullopt;
    return fixed_names.size() + static_cast<std::size_t>(found - names.begin());
}

} // namespace

std::size_t asset_slot_count() {
    return fixed_names.size() + hashed_names().size() + guide_keys.size();
}

std::optional<std::size_t> asset_slot(std::string_view path) {
    if (const auto fixed = std::ranges::find(fixed_names, path); fixed != fixed_names.end())
        return static_cast<std::size_t>(fixed - fixed_names.begin());
    if (path.starts_with(assets_folder))
        return hashed_slot(path.substr(assets_folder.size()));
    if (path.starts_with(guide_folder) && path.ends_with(".jpg")) {
        const std::string_view key = path.substr(guide_folder.size(), path.size() - guide_folder.size() - 4);
        if (const auto found = std::ranges::find(guide_keys, key); found != guide_keys.end())
            return fixed_names.size() + hashed_names().size() +
                   static_cast<std::size_t>(found - guide_keys.begin());
    }
    return std::nullopt;
}

std::string asset_slot_pattern(std::size_t slot) {
    if (slot < fixed_names.size())
        return std::string(fixed_names[slot]);
    slot -= fixed_names.size();
    if (slot < hashed_names().size()) {
        const HashedName& name = hashed_names()[slot];
        return std::string(assets_folder) + std::string(name.stem) + "-<h>." + std::string(name.extension);
    }
    slot -= hashed_names().size();
    return std::string(guide_folder) + std::string(guide_keys.at(slot)) + ".jpg";
}

} // namespace varnholt::asset_packer
