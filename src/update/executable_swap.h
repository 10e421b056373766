#pragma once
// Replacing the running executable with the one from an update package, and starting it.

#include "lib/result.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace varnholt {

/// Extracts the package's executable next to `executable` (a temporary file in the same folder), makes it
/// executable, flushes it to disk and renames it over `executable` in one step. On any failure the old
/// executable stays as it was and the temporary file is removed.
Result<void> replace_executable(const std::filesystem::path& executable,
                                std::span<const std::uint8_t> package);

/// Replaces this process with `executable`, started without arguments in the environment the host was started
/// in. Returns only when that fails.
Result<void> restart_as(const std::filesystem::path& executable);

} // namespace varnholt
