#include "backup/regular_file.h"

#include "backup/file_descriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::backup {
std::optional<std::string> read_regular_file(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, freezing the caller.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    try {
        std::string content;
        // The size is only a hint: the file may change while it is read; end of file decides.
        content.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), max_read_bytes));
        std::array<char, 65536> buffer;
        for (;;) {
            const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                return std::nullopt;
            }
            if (count == 0) {
                return content;
            }
            if (content.size() + static_cast<std::size_t>(count) > max_read_bytes) {
                return std::nullopt;
            }
            content.append(buffer.data(), static_cast<std::size_t>(count));
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace varnholt::backup
