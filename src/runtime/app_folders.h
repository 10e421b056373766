#pragma once
// Where the client keeps its files: folders named by the application identifier in the user's data, cache
// and configuration folders (the XDG base directories, as GLib resolves them).

#include <filesystem>
#include <string_view>

namespace varnholt {

struct AppFolders {
    std::filesystem::path data;   // web storage: localStorage, IndexedDB
    std::filesystem::path cache;  // the web engine's caches
    std::filesystem::path config; // the window-geometry store
};

AppFolders app_folders(std::string_view identifier);

} // namespace varnholt
