#pragma once
// One owner for one open file descriptor.

#include "lib/result.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace varnholt::backup {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    /// The descriptor, negative when the open that made it failed.
    [[nodiscard]] int get() const { return fd_; }

    /// Closes now, reporting a failure that a deferred write may only show here. Linux releases the
    /// descriptor even when close is interrupted, so EINTR is no failure.
    Result<void> close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            return fail(os_error_text(errno));
        }
        return {};
    }

  private:
    int fd_;
};

} // namespace varnholt::backup
