#include "asset_names.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <ranges>

namespace varnholt::asset_packer {

namespace {

/// Files with a fixed name that every build carries, whatever its manifest says.
constexpr std::array<std::string_view, 2> fixed_names{"/index.html", "/storage-namespace.js"};

constexpr std::string_view guide_folder = "/guide/";
constexpr std::array<std::string_view, 5> guide_keys{"main", "settings", "map", "profiles", "library"};

bool is_guide_picture(std::string_view path) {
    if (!path.starts_with(guide_folder) || !path.ends_with(".jpg"))
        return false;
    const std::string_view key = path.substr(guide_folder.size(), path.size() - guide_folder.size() - 4);
    return std::ranges::find(guide_keys, key) != guide_keys.end();
}

/// A path relative to the build output that stays inside it: no leading slash, no empty, "." or ".."
/// step, so that a manifest cannot make the packer read (or expect) a file elsewhere.
bool stays_inside_output(std::string_view name) {
    if (name.empty())
        return false;
    for (const auto step : std::views::split(name, '/')) {
        const std::string_view text(step.begin(), step.end());
        if (text.empty() || text == "." || text == "..")
            return false;
    }
    return true;
}

/// The file names an entry lists under `field` ("css", "assets"), which may be absent.
Result<std::vector<std::string>> listed_names(const nlohmann::json& entry, const char* field,
                                              const std::string& key, const std::string& manifest) {
    const auto found = entry.find(field);
    if (found == entry.end())
        return std::vector<std::string>{};
    if (!found->is_array() || !std::ranges::all_of(*found, &nlohmann::json::is_string))
        return fail("The web build manifest \"" + manifest +
                    "\" lists something other than file names under \"" + field + "\" of the entry \"" + key +
                    "\".");
    return found->get<std::vector<std::string>>();
}

} // namespace

Result<AssetNames> AssetNames::from_manifest(std::string_view text, const std::string& manifest) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        return fail("The web build manifest \"" + manifest + "\" is not valid JSON.");
    if (!document.is_object())
        return fail("The web build manifest \"" + manifest + "\" does not hold a JSON object.");
    AssetNames names;
    for (const auto& [key, entry] : document.items()) {
        const auto file = entry.find("file"); // end() when the entry is not an object
        if (!entry.is_object() || file == entry.end() || !file->is_string())
            return fail("The web build manifest \"" + manifest + "\" gives the entry \"" + key +
                        "\" no output file.");
        std::vector<std::string> named{file->get<std::string>()};
        for (const char* field : {"css", "assets"}) {
            Result<std::vector<std::string>> listed = listed_names(entry, field, key, manifest);
            if (!listed)
                return fail(listed.error());
            named.insert(named.end(), listed->begin(), listed->end());
        }
        for (const std::string& name : named) {
            if (!stays_inside_output(name))
                return fail("The web build manifest \"" + manifest + "\" names \"" + name +
                            "\", which lies outside the web build output.");
            names.manifest_paths_.insert("/" + name);
        }
    }
    return names;
}

bool AssetNames::allows(std::string_view path) const {
    return std::ranges::find(fixed_names, path) != fixed_names.end() || is_guide_picture(path) ||
           manifest_paths_.contains(path);
}

} // namespace varnholt::asset_packer
