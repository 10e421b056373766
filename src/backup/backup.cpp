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

std::optional<Backup> read_backup(const fs::path& path) {
    auto text = backup::read_regular_file(path);
    if (!text || !is_utf8(*text)) {
        return std::nullopt;
    }
    return Backup{utf8_lossy(path.native()), std::move(*text)};
}

// Created or truncated, then flushed to the disk: the rename that follows must never put a file in place
// whose content is not yet stored, or a power cut could leave an empty backup.
Result<void> write_whole_file(const fs::path& path, std::string_view text) {
    backup::FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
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

} // namespace

void to_json(nlohmann::json& json, const Backup& backup) {
    json = nlohmann::json{{"path", backup.path}, {"text", backup.text}};
}

Result<std::optional<Backup>> backup_read() {
    const auto file = backup_file();
    if (!file) {
        return fail(file.error());
    }
    return read_backup(*file);
}

std::optional<Backup> backup_read_old_client() {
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
    if (!written_this_run.exchange(true)) {
        // Best effort: a missing backup simply has nothing to keep, and a failed copy must not stop the
        // write.
        fs::copy_file(*file, folder / previous_name, fs::copy_options::overwrite_existing, error);
    }
    const fs::path temporary = folder / temporary_name;
    if (auto written = write_whole_file(temporary, text); !written) {
        return fail(written.error());
    }
    if (::rename(temporary.c_str(), file->c_str()) != 0) {
        return fail(os_error_text(errno));
    }
    return utf8_lossy(file->native());
}

namespace backup {

void begin_new_run() {
    written_this_run.store(false);
}

} // namespace backup
} // namespace varnholt
