#pragma once
// Reading a whole file that something outside the client may have put in place.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace varnholt::backup {

/// Files larger than this are not read: far beyond any settings document, and small enough that reading one
/// cannot exhaust the client's memory.
inline constexpr std::size_t max_read_bytes = std::size_t{256} << 20;

/// Why a file was not read.
enum class ReadRefusal {
    unreadable, // missing, not permitted, not a regular file, or a read error
    too_large,  // more than the limit the caller gave
};

/// Whether a symbolic link at the file's own name is read through.
enum class FinalLink {
    followed, // a configuration file the user may well keep elsewhere and link to
    refused,  // a file in a folder the client writes: a link planted there must not make it read elsewhere
};

/// The whole content of the regular file at `path`, or why not: it cannot be read (a refused link is
/// unreadable), or it holds more than `limit` bytes (found without reading it when its size says so). A
/// named pipe or device at the path is refused without waiting on it.
std::expected<std::string, ReadRefusal> read_regular_file(const std::filesystem::path& path, FinalLink link,
                                                          std::size_t limit = max_read_bytes);

} // namespace varnholt::backup
