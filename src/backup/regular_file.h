#pragma once
// Reading a whole file that something outside the client may have put in place.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace varnholt::backup {

/// Files larger than this are not read: far beyond any settings document, and small enough that reading one
/// cannot exhaust the client's memory.
inline constexpr std::size_t max_read_bytes = std::size_t{256} << 20;

/// The whole content of the regular file at `path` (symbolic links followed), or nothing when it cannot be
/// read: missing, not permitted, larger than `max_read_bytes`, or not a regular file. A named pipe or device
/// at the path is refused without waiting on it.
std::optional<std::string> read_regular_file(const std::filesystem::path& path);

} // namespace varnholt::backup
