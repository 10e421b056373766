#include "update/executable_swap.h"

#include "runtime/host_environment.h"
#include "update/update_package.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace varnholt {

namespace {

/// A temporary file beside the executable; removed when dropped unless it was renamed into place.
class StagedFile {
  public:
    static Result<StagedFile> create(const std::filesystem::path& folder) {
        std::string name =
            (folder / ("." + std::string(package_executable_name) + ".update-XXXXXX")).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            return fail(os_error_text(errno));
        }
        return StagedFile(fd, std::move(name));
    }
    StagedFile(StagedFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
          placed_(std::exchange(other.placed_, true)) {}
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!placed_) {
            ::unlink(path_.c_str());
        }
    }

    int fd() const { return fd_; }

    /// Flushes the contents and closes the file; a close error (a delayed write failure) is reported.
    Result<void> finish(mode_t mode) {
        if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
            return fail(os_error_text(errno));
        }
        const int closed = ::close(std::exchange(fd_, -1));
        if (closed != 0 && errno != EINTR) {
            return fail(os_error_text(errno));
        }
        return {};
    }

    Result<void> rename_over(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return fail(os_error_text(errno));
        }
        placed_ = true;
        return {};
    }

  private:
    StagedFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::string path_;
    bool placed_ = false;
};

/// Makes the rename itself durable: without this a crash soon after could bring back the old executable.
/// Best effort: the new executable is already in place and complete, so a folder that cannot be flushed
/// changes nothing the user could act on.
void sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Result<void> replace_executable(const std::filesystem::path& executable,
                                std::span<const std::uint8_t> package) {
    struct stat current {};
    if (::stat(executable.c_str(), &current) != 0) {
        return fail(os_error_text(errno));
    }
    // The new executable gets the old one's permissions, and is always executable by its owner.
    const mode_t mode = (current.st_mode & 0777) | S_IXUSR;

    auto staged = StagedFile::create(executable.parent_path());
    if (!staged) {
        return fail(staged.error());
    }
    if (auto extracted = extract_package_executable(package, staged->fd()); !extracted) {
        return extracted;
    }
    if (auto finished = staged->finish(mode); !finished) {
        return finished;
    }
    if (auto renamed = staged->rename_over(executable); !renamed) {
        return renamed;
    }
    sync_folder(executable.parent_path());
    return {};
}

Result<void> restart_as(const std::filesystem::path& executable) {
    std::string path = executable.string();
    char* const argv[] = {path.data(), nullptr}; // argv[0] only: the client takes no arguments
    // The new client starts in the environment this one was started in: a variable this host set for its own
    // libraries would otherwise look to the new one as the user's, and reach the programs it starts.
    const ProgramEnvironment environment = environment_for_programs();
    ::execve(path.c_str(), argv, environment.envp());
    return fail(os_error_text(errno));
}

} // namespace varnholt
