/*
 * Works out the user's home, configuration, data and Documents folders from environment variables,
 * the password database and a "user-dirs.dirs" text. The configuration and data folders fall back
 * on the home folder, and the Documents lookup reads its file from the configuration folder, so a
 * different HOME can move them all. The parser cuts recognised parts off the front of a string
 * view, line by line. A folder that cannot be determined comes back as an empty optional.
 */
#include "backup/user_folders.h"

#include "backup/regular_file.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace varnholt::backup {
namespace {

namespace fs = std::filesystem;

// An empty variable counts as unset, so a returned string has at least one character and
// base_folder may call front() on it.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// Relative values are invalid by the base-directory convention and are ignored.
std::optional<fs::path> base_folder(const char* variable, const char* below_home) {
    if (auto value = environment(variable); value && value->front() == '/') {
        return fs::path(*value);
    }
    if (auto home = home_folder()) {
        return *home / below_home;
    }
    return std::nullopt;
}

std::optional<fs::path> account_home() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fallback; either size is only a first
    // guess, doubled below while the entry does not fit.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    // pw_dir points into buffer, so the path must copy it before buffer is destroyed on return.
    return fs::path(found->pw_dir);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

void skip_blanks(std::string_view& text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
}

// Text is left untouched on a mismatch, so a caller can go on to test another prefix, as
// parse_line does after "$HOME".
bool consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

struct UserDirValue {
    bool below_home;
    std::string rest; // after "$HOME", or the whole absolute path
};

// One line "XDG_<kind>_DIR=\"value\"", blanks allowed around the parts; nothing when the line is another
// entry, a comment or malformed.
std::optional<UserDirValue> parse_line(std::string_view line, std::string_view kind) {
    skip_blanks(line);
    if (!consume(line, "XDG_") || !consume(line, kind) || !consume(line, "_DIR")) {
        return std::nullopt;
    }
    skip_blanks(line);
    if (!consume(line, "=")) {
        return std::nullopt;
    }
    skip_blanks(line);
    if (!consume(line, "\"")) {
        return std::nullopt;
    }
    UserDirValue value{};
    if (consume(line, "$HOME")) {
        value.below_home = true;
    } else if (!line.starts_with('/')) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
        // Stepping past the backslash here keeps an escaped quote from ending the value: a\"b
        // gives a"b. A backslash at the very end of the line stands for itself.
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        if (line[i] == '\0') {
            return std::nullopt; // no path can hold it
        }
        value.rest.push_back(line[i]);
    }
    return value;
}

} // namespace

std::optional<fs::path> home_folder() {
    if (auto home = environment("HOME")) {
        return fs::path(*home);
    }
    return account_home();
}

std::optional<fs::path> config_folder() {
    return base_folder("XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> data_folder() {
    return base_folder("XDG_DATA_HOME", ".local/share");
}

std::optional<fs::path> documents_folder() {
    const auto config = config_folder();
    if (!config) {
        return std::nullopt;
    }
    const auto text = read_regular_file(*config / "user-dirs.dirs", FinalLink::followed);
    if (!text) {
        return std::nullopt;
    }
    return parse_user_dir(*text, "DOCUMENTS", home_folder());
}

std::optional<fs::path> parse_user_dir(std::string_view file_text, std::string_view kind,
                                       const std::optional<fs::path>& home) {
    std::optional<UserDirValue> last;
    while (!file_text.empty()) {
        const std::size_t end = file_text.find('\n');
        if (auto value = parse_line(file_text.substr(0, end), kind)) {
            last = std::move(value);
        }
        // The last line may lack a newline; then the whole remainder goes, which ends the loop.
        file_text.remove_prefix(end == std::string_view::npos ? file_text.size() : end + 1);
    }
    if (!last) {
        return std::nullopt;
    }
    if (!last->below_home) {
        return fs::path(last->rest);
    }
    // "$HOME" or "$HOME/" is how xdg-user-dirs marks a disabled folder.
    if (!home || last->rest.find_first_not_of('/') == std::string::npos) {
        return std::nullopt;
    }
    // Joined as strings because the path operator / would drop home when rest starts with a slash:
    // "/home/u" and "/Documents" give "/home/u/Documents".
    return fs::path(home->native() + last->rest);
}

} // namespace varnholt::backup
