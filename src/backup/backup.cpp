#include "backup/backup.h"

#include "backup/backup_run.h"
#include "backup/file_descriptor.h"
#include "backup/regular_file.h"
#include "backup/user_folders.h"
#include "lib/utf8.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view application_identifier = "com.varnholt.newclient";
constexpr std::string_view product_folder = "Varnholt New Client";
constexpr std::string_view old_client_folder = "Varnholt Client";
constexpr std::string_view file_name = "settings-backup.json";
constexpr std::string_view previous_name = "settings-backup.previous.json";
constexpr std::string_view temporary_name = "settings-backup.json.tmp";

// The page refuses backup files above this size with the same sentence; a larger file is no settings
// document, and reading it would hold up the event-loop thread.
constexpr std::size_t max_backup_bytes = std::size_t{5} << 20;
constexpr std::string_view too_large_text = "Choose a settings backup smaller than 5 MB.";

// Set by the first write of the run that got as far as the previous-copy, so that the copy keeps the file as
// it was when the run started.
std::atomic<bool> written_this_run{false};

Result<fs::path> backup_file() {
    if (auto documents = backup::documents_folder()) {
        return *documents / product_folder / file_name;
    }
    if (auto data = backup::data_folder()) {
        return *data / application_identifier / "backups" / file_name;
    }
    return fail("No folder for the settings backup could be found, because the home folder is unknown.");
}

// A link at a backup file's name is read as no backup at all, never through: something that planted it
// would otherwise have the client hand the pages (and copy aside) whatever file the link names.
Result<std::optional<Backup>> read_backup(const fs::path& path) {
    auto text = backup::read_regular_file(path, backup::FinalLink::refused, max_backup_bytes);
    if (!text && text.error() == backup::ReadRefusal::too_large) {
        return fail(std::string(too_large_text));
    }
    if (!text || !is_utf8(*text)) {
        return std::nullopt;
    }
    return Backup{utf8_lossy(path.native()), std::move(*text)};
}

// Holds the backup folder exclusively while one client writes into it: two clients running at once would
// otherwise remove and rename each other's temporary file and could publish a half-written one. The lock
// is on the folder itself, so no file is added to it; it goes with the descriptor, also when the process
// dies.
Result<backup::FileDescriptor> lock_folder(const fs::path& folder) {
    backup::FileDescriptor held(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (held.get() < 0) {
        return fail(os_error_text(errno));
    }
    while (::flock(held.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            return fail(os_error_text(errno));
        }
    }
    return held;
}

// Removes a stale temporary file by its name. unlink never follows a symbolic link, so a link planted there
// goes, not the file it points to.
Result<void> remove_stale(const fs::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return fail(os_error_text(errno));
    }
    return {};
}

// Created afresh, never through a name that already exists (O_EXCL, O_NOFOLLOW: a planted link or file makes
// the open fail rather than write elsewhere), then flushed to the disk: the rename that follows must never
// put a file in place whose content is not yet stored, or a power cut could leave an empty backup.
Result<void> write_new_file(const fs::path& path, std::string_view text) {
    backup::FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (file.get() < 0) {
        return fail(os_error_text(errno));
    }
    while (!text.empty()) {
        const ssize_t count = ::write(file.get(), text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return fail(os_error_text(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    if (::fsync(file.get()) != 0) {
        return fail(os_error_text(errno));
    }
    return file.close();
}

// Puts `text` at `target` through `temporary`: a reader sees the old or the new file, and whatever stood at
// `target` (a link included) is replaced as a name, never written through. A failed rename leaves the
// temporary file in place.
Result<void> replace_file(const fs::path& temporary, const fs::path& target, std::string_view text) {
    if (auto removed = remove_stale(temporary); !removed) {
        return removed;
    }
    if (auto written = write_new_file(temporary, text); !written) {
        return written;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(os_error_text(errno));
    }
    return {};
}

} // namespace

void to_json(PageJson& json, const Backup& backup) {
    json = PageJson{{"path", backup.path}, {"text", backup.text}};
}

Result<std::optional<Backup>> backup_read() {
    const auto file = backup_file();
    if (!file) {
        return fail(file.error());
    }
    return read_backup(*file);
}

Result<std::optional<Backup>> backup_read_old_client() {
    const auto documents = backup::documents_folder();
    if (!documents) {
        return std::nullopt;
    }
    return read_backup(*documents / old_client_folder / file_name);
}

Result<std::string> backup_write(std::string_view text) {
    const auto file = backup_file();
    if (!file) {
        return fail(file.error());
    }
    // Never empty: every backup path is a file name below at least one folder.
    const fs::path folder = file->parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return fail(os_error_text(error.value()));
    }
    const auto lock = lock_folder(folder);
    if (!lock) {
        return fail(lock.error());
    }
    const fs::path temporary = folder / temporary_name;
    if (!written_this_run.exchange(true)) {
        // Best effort: a missing backup (or a link in its place, never read through) simply has nothing
        // to keep, and a failed copy must not stop the write.
        if (const auto kept = backup::read_regular_file(*file, backup::FinalLink::refused)) {
            (void)replace_file(temporary, folder / previous_name, *kept);
        }
    }
    if (auto replaced = replace_file(temporary, *file, text); !replaced) {
        return fail(replaced.error());
    }
    return utf8_lossy(file->native());
}

namespace backup {

void begin_new_run() {
    written_this_run.store(false);
}

} // namespace backup
} // namespace varnholt
