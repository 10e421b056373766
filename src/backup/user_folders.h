#pragma once
// The user's folders as the XDG base-directory and user-directories conventions name them. Everything is
// looked up afresh on each call, from the environment and the files as they are now.

#include <filesystem>
#include <optional>
#include <string_view>

namespace varnholt::backup {

/// $HOME when set and not empty, else the home folder of the account in the password database; nothing when
/// neither gives one.
std::optional<std::filesystem::path> home_folder();

/// $XDG_CONFIG_HOME when it is an absolute path, else ".config" in the home folder.
std::optional<std::filesystem::path> config_folder();

/// $XDG_DATA_HOME when it is an absolute path, else ".local/share" in the home folder.
std::optional<std::filesystem::path> data_folder();

/// The Documents folder named by "user-dirs.dirs" in the configuration folder; nothing when the file or its
/// entry is missing. Whether the folder exists is not checked.
std::optional<std::filesystem::path> documents_folder();

/// The folder that the entry XDG_<kind>_DIR of a "user-dirs.dirs" text names, read as xdg-user-dirs reads it:
/// the last well-formed entry wins; its value is in double quotes, with a backslash taking the next character
/// literally; it starts with "$HOME" (replaced by `home`) or with "/". An entry that names the home folder
/// itself means the folder is disabled, and gives nothing, as does a "$HOME" entry when `home` is unknown.
std::optional<std::filesystem::path> parse_user_dir(std::string_view file_text, std::string_view kind,
                                                    const std::optional<std::filesystem::path>& home);

} // namespace varnholt::backup
