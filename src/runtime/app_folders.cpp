/*
 * Joins the identifier to each of GLib's three per-user base folders; it only builds paths and
 * creates nothing on disk.
 */
#include "runtime/app_folders.h"

#include <glib.h>

namespace varnholt {

AppFolders app_folders(std::string_view identifier) {
    const std::filesystem::path name(identifier);
    return {std::filesystem::path(g_get_user_data_dir()) / name,
            std::filesystem::path(g_get_user_cache_dir()) / name,
            std::filesystem::path(g_get_user_config_dir()) / name};
}

} // namespace varnholt
