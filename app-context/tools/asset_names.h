#pragma once
// The names the web build may put into the embedded table: the page shell, the storage-namespace script,
// one screenshot per guide page, and exactly the files Vite's manifest names (the entry script and its
// lazy chunks, style sheets, workers with their own chunks, WebAssembly and pictures). The manifest is the
// one list of the bundle's files, so a new chunk or worker needs no change here; a file of the build
// output it does not name is a leftover of another build, not an asset.

#include "lib/result.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace varnholt::asset_packer {

/// Where Vite writes its manifest within the web build output. The packer reads it; nothing the page
/// loads needs it, so it is not embedded.
inline constexpr std::string_view manifest_location = ".vite/manifest.json";

class AssetNames {
  public:
    /// The names a manifest allows, from its JSON text; `manifest` names the file in error sentences. A
    /// manifest that is not Vite's shape, or names a file outside the build output, is refused.
    static Result<AssetNames> from_manifest(std::string_view text, const std::string& manifest);

    /// Whether this path (absolute within the application origin, "/assets/index-0Ab_9-xZ.js") may be
    /// embedded.
    bool allows(std::string_view path) const;

    /// The paths the manifest names, in name order: the build output must hold every one of them.
    const std::set<std::string, std::less<>>& manifest_paths() const { return manifest_paths_; }

  private:
    std::set<std::string, std::less<>> manifest_paths_;
};

} // namespace varnholt::asset_packer
