#pragma once
// The update package for Linux: a gzip-compressed tar archive whose regular file "varnholt-new-client" (at
// the top level, "./" allowed) is the new executable. Other entries are ignored.

#include "lib/result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace varnholt {

inline constexpr std::string_view package_executable_name = "varnholt-new-client";

/// Writes the package's executable to the open file `out_fd`. Fails with a sentence when the package is
/// not a gzip'd tar, ends early, holds no such file or holds one larger than 512 MiB.
Result<void> extract_package_executable(std::span<const std::uint8_t> package, int out_fd);

} // namespace varnholt
