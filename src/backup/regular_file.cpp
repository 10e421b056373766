#include "backup/regular_file.h"

#include "backup/file_descriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::backup {
std::expected<std::string, ReadRefusal> read_regular_file(const std::filesystem::path& path, FinalLink link,
                                                          std::size_t limit) {
    const auto unreadable = std::unexpected(ReadRefusal::unreadable);
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, freezing the caller.
    // O_NOFOLLOW: a refused link makes the open fail rather than read whatever the link names.
    const int no_follow = link == FinalLink::refused ? O_NOFOLLOW : 0;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | no_follow));
    if (file.get() < 0) {
        return unreadable;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return unreadable;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return std::unexpected(ReadRefusal::too_large);
    }
    try {
        std::string content;
        // The size is only a hint: the file may change while it is read; end of file decides.
        content.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), limit));
        std::array<char, 65536> buffer;
        for (;;) {
            const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                return unreadable;
            }
            if (count == 0) {
                return content;
            }
            if (content.size() + static_cast<std::size_t>(count) > limit) {
                return std::unexpected(ReadRefusal::too_large);
            }
            content.append(buffer.data(), static_cast<std::size_t>(count));
        }
    } catch (const std::bad_alloc&) {
        return unreadable;
    }
}

} // namespace varnholt::backup
