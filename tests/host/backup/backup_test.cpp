/*
 * Runs the settings backup against real files and checks where it is written, what reading it
 * returns and what survives a failed or interrupted write. The fixture points the home,
 * configuration and data variables at a fresh temporary folder and starts a new run, because the
 * code under test resolves its folders from the environment and remembers across calls whether
 * this run has already kept a previous copy. Tests then plant files, links or folders with the
 * helpers, call the backup functions and inspect the disk directly. Cases that depend on missing
 * permissions or a missing home run in a child process under another user id, and one test forks
 * two writers to check that a reader sees whole files.
 */
#include "backup/backup.h"
#include "backup/backup_run.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

// Writes in place and follows a link at the path, unlike the backup code under test, so tests use
// it to set up a state and not to imitate a backup.
void write_file(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file before the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// A read that succeeded and found no backup.
bool reads_nothing(const Result<std::optional<Backup>>& read) {
    // A read has three outcomes: an error, no backup, or a backup. An error gives false here, so a
    // failing read cannot pass for an absent file.
    return read && !read->has_value();
}

// A file that cannot be opened gives an empty string, so a comparison with expected text fails
// instead of throwing.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets environment variables for one test and puts the earlier values back afterwards.
class Environment {
  public:
    Environment() = default;
    // A copy would put the same values back a second time, at the end of its own life.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            // No value means that the variable did not exist before, which is not the same as
            // being empty, so it is removed again.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    void set(const std::string& name, const std::optional<std::string>& value) {
        // Just the first change of a name saves the old value. The fixture sets XDG_DATA_HOME and
        // a test may set it to "relative/data" later; saving again would record the fixture's
        // folder as the value to restore.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied at once, because the pointer from getenv may stop being valid
            // when the variable is changed below.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

  private:
    // Maps each changed name to its value before the first change, or to no value if it was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};

// Runs `body` in a child process under a user id that has no entry in the password database and no home,
// so neither file permissions nor the account can help it; returns what the body returned. Only root can
// take on another user id.
std::optional<std::string> run_as_stranger(const std::function<std::string()>& body) {
    // No value tells the caller that the body did not run, which differs from an empty answer.
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    uid_t stranger = 54321;
    // Counts up from an arbitrary id until one has no account, since an account would supply a
    // home folder.
    while (::getpwuid(stranger) != nullptr) {
        ++stranger;
    }
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // The order matters: once the user id is given up, the process may no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(stranger) != 0 || ::setuid(stranger) != 0) {
            ::_exit(1);
        }
        // The child leaves through _exit on each path after this, so it never returns into the
        // test framework or runs the fixture's clean-up, which would delete the folder the parent
        // still uses.
        const std::string answer = body();
        const bool sent =
            ::write(pipe_ends[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    std::string answer;
    char buffer[4096];
    // Reading ends when the last write end is closed, which is why the parent closed its own
    // first. The pipe is drained before the wait; the other way round, a child with an answer
    // larger than the pipe would block while the parent waits for it.
    for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Marks the test as failed but does not stop it, and the caller still gets what arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child running as another user failed";
    }
    return answer;
}

// Gives each test its own home, configuration and data folders and a fresh run. The Documents and
// data folders are not created, so the code under test has to make them when it writes.
class BackupFiles : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "varnholt-backup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // mkdtemp has replaced the X characters in the string itself, so it now holds the name of
        // the folder created.
        root_ = pattern;
        home_ = root_ / "home";
        config_ = root_ / "config";
        data_ = root_ / "data";
        fs::create_directories(home_);
        fs::create_directories(config_);
        env_.set("HOME", home_.string());
        env_.set("XDG_CONFIG_HOME", config_.string());
        env_.set("XDG_DATA_HOME", data_.string());
        // The memory of the previous copy outlives a single test in the same process. Without this
        // call, a test could start with its copy already used up by an earlier one.
        backup::begin_new_run();
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces the whole file, so a second call in one test moves the Documents folder instead of
    // adding an entry.
    void user_dirs(std::string_view text) { write_file(config_ / "user-dirs.dirs", text); }
    // The place expected when user-dirs.dirs names $HOME/Documents. It is fixed here and does not
    // follow other entries that a test may write.
    fs::path documents_backup() const {
        return home_ / "Documents" / "Varnholt New Client" / "settings-backup.json";
    }
    fs::path fallback_backup() const {
        return data_ / "com.varnholt.newclient" / "backups" / "settings-backup.json";
    }

    // Restores the variables when the fixture is destroyed, which comes after TearDown.
    Environment env_;
    fs::path root_, home_, config_, data_;
};

TEST_F(BackupFiles, WritesIntoTheDocumentsFolderAndReadsBack) {
    user_dirs("# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // The text holds two-byte characters. The last letter is written as \x65 because a hex escape
    // takes in as many hex digits as follow, so a plain e after \x9F would become part of it.
    const std::string text = "{\"version\":3,\"note\":\"gr\xC3\xBC\xC3\x9F\x65\"}";

    const auto path = backup_write(text);
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, documents_backup().string());
    EXPECT_EQ(read_file(documents_backup()), text);
    EXPECT_FALSE(fs::exists(documents_backup().parent_path() / "settings-backup.json.tmp"));

    const auto read = backup_read();
    ASSERT_TRUE(read) << read.error();
    ASSERT_TRUE(read->has_value());
    // Path and text are dumped one by one and joined by hand, which fixes the names and order of
    // the keys while leaving the escaping to PageJson.
    EXPECT_EQ(PageJson(**read).dump(), "{\"path\":" + PageJson(documents_backup().string()).dump() +
                                           ",\"text\":" + PageJson(text).dump() + "}");
}

// An empty backup is still a backup: the read has to return one with empty text, not the result
// for a missing file.
TEST_F(BackupFiles, EmptyTextIsAnEmptyFile) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    ASSERT_TRUE(backup_write(""));
    EXPECT_EQ(fs::file_size(documents_backup()), 0u);
    const auto read = backup_read();
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ((*read)->text, "");
}

TEST_F(BackupFiles, WithoutADocumentsEntryTheDataFolderIsUsed) {
    // Three ways to have no usable entry: no file, a file without the documents key, and an entry
    // that names the home folder itself.
    const std::optional<std::string> user_dirs_files[] = {
        std::nullopt,
        "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n",
        "XDG_DOCUMENTS_DIR=\"$HOME/\"\n",
    };
    for (const auto& file : user_dirs_files) {
        SCOPED_TRACE(file.value_or("(no user-dirs.dirs)"));
        fs::remove(config_ / "user-dirs.dirs");
        if (file) {
            user_dirs(*file);
        }
        // This is where the old client's file would lie if "$HOME/" were taken as the Documents
        // folder. Reading nothing below shows that the third entry counts as none.
        write_file(home_ / "Varnholt Client" / "settings-backup.json", "{}");
        const auto path = backup_write("fallback");
        ASSERT_TRUE(path) << path.error();
        EXPECT_EQ(*path, fallback_backup().string());
        EXPECT_EQ(read_file(fallback_backup()), "fallback");
        EXPECT_TRUE(reads_nothing(backup_read_old_client()));
    }
}

TEST_F(BackupFiles, FoldersFollowHomeWhenTheVariablesAreUnsetOrRelative) {
    write_file(home_ / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromDotConfig\"\n");
    // With the variable unset, the configuration is looked for in .config under the home folder,
    // where the file above was written.
    env_.set("XDG_CONFIG_HOME", std::nullopt);
    auto path = backup_write("a");
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, (home_ / "FromDotConfig" / "Varnholt New Client" / "settings-backup.json").string());

    fs::remove(home_ / ".config" / "user-dirs.dirs");
    const fs::path expected = home_ / ".local/share/com.varnholt.newclient/backups/settings-backup.json";
    // An unset data folder and a relative one must lead to the same place. A relative path would
    // otherwise depend on the folder the client was started from.
    for (const std::optional<std::string>& data_home :
         {std::optional<std::string>(), std::optional<std::string>("relative/data")}) {
        env_.set("XDG_DATA_HOME", data_home);
        path = backup_write("b");
        ASSERT_TRUE(path) << path.error();
        EXPECT_EQ(*path, expected.string());
    }
}

// Traces the copy through two runs. "first" moves the starting text to the previous file, "second"
// leaves that copy alone, and in the next run "third" moves "second" there.
TEST_F(BackupFiles, FirstWriteOfARunKeepsThePreviousFileOnce) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path previous = documents_backup().parent_path() / "settings-backup.previous.json";
    write_file(documents_backup(), "as the run started");

    ASSERT_TRUE(backup_write("first"));
    EXPECT_EQ(read_file(previous), "as the run started");
    ASSERT_TRUE(backup_write("second"));
    EXPECT_EQ(read_file(previous), "as the run started");
    EXPECT_EQ(read_file(documents_backup()), "second");

    backup::begin_new_run();
    ASSERT_TRUE(backup_write("third"));
    EXPECT_EQ(read_file(previous), "second");
}

TEST_F(BackupFiles, AWriteThatCannotMakeItsFolderLeavesThePreviousCopyToTheNextOne) {
    write_file(home_ / "blocked", "a file where a folder would have to be");
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/blocked/Documents\"\n");
    // The file named blocked stands where a folder is needed, so this write fails. It must not use
    // up the one copy of the run, which the write below still has to make.
    ASSERT_FALSE(backup_write("lost"));

    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    write_file(documents_backup(), "as the run started");
    ASSERT_TRUE(backup_write("first that got through"));
    EXPECT_EQ(read_file(documents_backup().parent_path() / "settings-backup.previous.json"),
              "as the run started");
}

TEST_F(BackupFiles, ARunThatStartsWithoutABackupKeepsNoPreviousFile) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path previous = documents_backup().parent_path() / "settings-backup.previous.json";
    ASSERT_TRUE(backup_write("first"));
    EXPECT_FALSE(fs::exists(previous));
    // The file now on disk was written by this same run, so it is not what the run started with
    // and must not be kept as the previous one.
    ASSERT_TRUE(backup_write("second"));
    EXPECT_FALSE(fs::exists(previous));
}

TEST_F(BackupFiles, ReplacesTheFileByRenameNotInPlace) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    ASSERT_TRUE(backup_write("old settings"));
    // A reader that opened the old file keeps seeing it whole: the new text went into another file that was
    // renamed over the name, not written into the old one.
    const int reader = ::open(documents_backup().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The inode number identifies the file itself and not its name, so comparing it later tells a
    // replaced file from one rewritten in place.
    struct stat before {};
    ASSERT_EQ(::fstat(reader, &before), 0);

    // A stale temporary file from an interrupted write is simply overwritten.
    const fs::path temporary = documents_backup().parent_path() / "settings-backup.json.tmp";
    // The stale text is longer than the new one, so a write that did not cut the file first would
    // leave a tail behind "new".
    write_file(temporary, "stale and much longer than the new text");
    ASSERT_TRUE(backup_write("new"));

    char buffer[64] = {};
    const ssize_t count = ::pread(reader, buffer, sizeof buffer, 0);
    ::close(reader);
    // A failed read returns -1, which as a size would be huge. Raising it to 0 gives an empty
    // string and a plain mismatch.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), "old settings");
    struct stat after {};
    ASSERT_EQ(::stat(documents_backup().c_str(), &after), 0);
    // The old file was held open during the write, so its inode number could not be given to the
    // new file.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(read_file(documents_backup()), "new");
    EXPECT_FALSE(fs::exists(temporary));
}

// Links are planted at the two names the backup writes besides its own. Writing through one would
// change a file elsewhere, so the victim's content is checked after each write.
TEST_F(BackupFiles, PlantedLinksAreReplacedNeverWrittenThrough) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path folder = documents_backup().parent_path();
    const fs::path victim = root_ / "victim";
    for (const char* planted : {"settings-backup.json.tmp", "settings-backup.previous.json"}) {
        SCOPED_TRACE(planted);
        fs::remove_all(folder);
        write_file(documents_backup(), "as the run started");
        write_file(victim, "not the client's to change");
        fs::create_symlink(victim, folder / planted);
        // The second round needs its own previous copy, which the first round's write has already
        // used up.
        backup::begin_new_run();

        const auto path = backup_write("new settings");
        ASSERT_TRUE(path) << path.error();
        EXPECT_EQ(read_file(victim), "not the client's to change");
        EXPECT_EQ(read_file(documents_backup()), "new settings");
        EXPECT_FALSE(fs::is_symlink(folder / "settings-backup.previous.json"));
        EXPECT_EQ(read_file(folder / "settings-backup.previous.json"), "as the run started");
        // symlink_status looks at the link itself. A plain exists follows it and would report a
        // link without a target as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "settings-backup.json.tmp")));
    }
}

// A link planted at a backup file's name, naming a readable file that is none of the client's: it is read as
// no backup, and the first write of a run keeps no copy of what it names.
TEST_F(BackupFiles, PlantedLinksAreNeverReadThrough) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path victim = root_ / "victim.json";
    const fs::path old_file = home_ / "Documents" / "Varnholt Client" / "settings-backup.json";
    const fs::path previous = documents_backup().parent_path() / "settings-backup.previous.json";
    // Pairs each file with the function that reads it, so both the new and the old client's backup
    // go through the same check.
    const std::pair<fs::path, std::function<Result<std::optional<Backup>>()>> reads[] = {
        {documents_backup(), backup_read},
        {old_file, backup_read_old_client},
    };
    write_file(victim, "{\"not\": \"the client's to read\"}");
    for (const auto& [planted, read] : reads) {
        SCOPED_TRACE(planted);
        fs::create_directories(planted.parent_path());
        fs::create_symlink(victim, planted);
        EXPECT_TRUE(reads_nothing(read()));
    }

    // The backup's name is still a link at this point, so the write finds something there at the
    // start of a run and must neither copy the target nor write into it.
    backup::begin_new_run();
    const auto path = backup_write("new settings");
    ASSERT_TRUE(path) << path.error();
    EXPECT_FALSE(fs::exists(fs::symlink_status(previous)));
    EXPECT_FALSE(fs::is_symlink(documents_backup()));
    EXPECT_EQ(read_file(documents_backup()), "new settings");
    EXPECT_EQ(read_file(victim), "{\"not\": \"the client's to read\"}");
}

// Unlike the backup files, the user-directories file is the user's own configuration, often kept with other
// dotfiles and linked into place.
TEST_F(BackupFiles, AUserDirectoriesFileLinkedFromElsewhereStillNamesTheDocumentsFolder) {
    // The folder is called Dokumente so that the expected path can come from the linked file
    // alone, not from a default name.
    const fs::path kept = root_ / "dotfiles" / "user-dirs.dirs";
    write_file(kept, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    fs::create_symlink(kept, config_ / "user-dirs.dirs");
    const auto path = backup_write("linked");
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, (home_ / "Dokumente" / "Varnholt New Client" / "settings-backup.json").string());
}

TEST_F(BackupFiles, UnreadableBackupsReadAsNothing) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // The byte cases break UTF-8 in different ways: a byte that never occurs, a slash stretched to
    // two bytes, an encoded surrogate, and the first two bytes of a three-byte character. The rest
    // are not regular files; an ordinary blocking open of the pipe would wait for a writer and
    // hang the test.
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"missing", [](const fs::path&) {}},
        {"invalid byte", [](const fs::path& p) { write_file(p, "{\"a\":\"\xFF\"}"); }},
        {"overlong form", [](const fs::path& p) { write_file(p, "\xC0\xAF"); }},
        {"surrogate", [](const fs::path& p) { write_file(p, "\xED\xA0\x80"); }},
        {"cut-off character", [](const fs::path& p) { write_file(p, "{}\xE2\x82"); }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a named pipe with no writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Clears whatever the last case left, which may be a file, a folder, a pipe or a link.
        fs::remove_all(documents_backup());
        fs::create_directories(documents_backup().parent_path());
        make(documents_backup());
        const auto read = backup_read();
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, std::nullopt);
    }
}

TEST_F(BackupFiles, AFileWithoutReadPermissionReadsAsNothing) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    ASSERT_TRUE(backup_write("secret settings"));
    fs::permissions(documents_backup(), fs::perms::none);
    // Permission bits do not hold root back, so the direct check works for other users alone.
    if (::geteuid() != 0) {
        const auto read = backup_read();
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, std::nullopt);
        return;
    }
    // Root reads anything; another user, which can reach the folder but not the file, cannot.
    fs::permissions(root_, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(config_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(config_ / "user-dirs.dirs", fs::perms::others_read, fs::perm_options::add);
    // mkdtemp gives access to the owner alone, so each folder on the way needs the right to pass
    // through. The loop climbs from the backup's folder to home and stops before the root folder,
    // which was opened above.
    for (fs::path folder = documents_backup().parent_path(); folder != root_; folder = folder.parent_path()) {
        fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    }
    const auto answer = run_as_stranger([] {
        const auto read = backup_read();
        // The three outcomes become distinct words, because a child process can hand back just a
        // string.
        return !read ? "error: " + read.error() : read->has_value() ? "text: " + (*read)->text : "nothing";
    });
    EXPECT_EQ(answer, "nothing");
}

TEST_F(BackupFiles, WriteFailuresCarryTheSystemErrorText) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path folder = documents_backup().parent_path();
    const fs::path temporary = folder / "settings-backup.json.tmp";
    // Each case blocks a different step: creating the folder, opening the temporary file, and
    // renaming it over the backup. The inner folder keeps the blocking folder from being empty, so
    // it cannot simply be replaced or removed.
    const std::tuple<const char*, std::function<void()>, std::string> cases[] = {
        {"the Documents folder is a file", [&] { write_file(home_ / "Documents", "in the way"); },
         "Not a directory (os error 20)"},
        {"the temporary file is a folder", [&] { fs::create_directories(temporary / "inside"); },
         "Is a directory (os error 21)"},
        {"the backup file is a full folder", [&] { fs::create_directories(documents_backup() / "inside"); },
         "Is a directory (os error 21)"},
    };
    for (const auto& [name, make, expected] : cases) {
        SCOPED_TRACE(name);
        // Runs before a case and not after it, so the last case's temporary file is still there
        // for the check below the loop.
        fs::remove_all(home_ / "Documents");
        make();
        const auto result = backup_write("text");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), expected);
    }
    // A failed rename leaves the written temporary file in place.
    EXPECT_EQ(read_file(temporary), "text");
}

TEST_F(BackupFiles, WithoutAnyHomeNoFolderCanBeFound) {
    const auto answer = run_as_stranger([] {
        // Changes the child's environment alone, so nothing has to be restored in the test
        // process.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            ::unsetenv(name);
        }
        const auto read = backup_read();
        const auto written = backup_write("text");
        // The three results travel as one string, separated by bars. Looking for the old client's
        // backup has to succeed with nothing, even where the other two calls report the unknown
        // home.
        return (read ? std::string("read resolved") : read.error()) + "|" +
               (written ? std::string("write resolved") : written.error()) + "|" +
               (*backup_read_old_client() ? "old backup" : "no old backup");
    });
    if (!answer) {
        GTEST_SKIP() << "only root can run code under a user id that has no home";
    }
    const std::string sentence =
        "No folder for the settings backup could be found, because the home folder is unknown.";
    EXPECT_EQ(*answer, sentence + "|" + sentence + "|no old backup");
}

TEST_F(BackupFiles, TheOldClientsFileIsReadAsItIsAndNeverWritten) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path old_file = home_ / "Documents" / "Varnholt Client" / "settings-backup.json";
    EXPECT_TRUE(reads_nothing(backup_read_old_client()));

    // The content is no JSON but valid UTF-8, and comes back unchanged: reading does not parse it.
    write_file(old_file, "not even JSON \xE2\x9C\x93");
    ASSERT_TRUE(backup_write("new client"));
    const auto old = backup_read_old_client();
    ASSERT_TRUE(old && old->has_value());
    EXPECT_EQ((*old)->path, old_file.string());
    EXPECT_EQ((*old)->text, "not even JSON \xE2\x9C\x93");
    EXPECT_EQ(read_file(old_file), "not even JSON \xE2\x9C\x93");

    // These bytes are not valid UTF-8, so the same file now counts as no backup.
    write_file(old_file, "\xFE\xFF");
    EXPECT_TRUE(reads_nothing(backup_read_old_client()));
}

TEST_F(BackupFiles, PathsThatAreNotUtf8AreReportedWithReplacements) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Dok\xFFumente\"\n");
    const fs::path real = home_ / "Dok\xFFumente" / "Varnholt New Client" / "settings-backup.json";
    // The invalid byte FF appears as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    // Just the reported path changes; the file itself lies under the raw name.
    const std::string shown =
        (home_ / "Dok\xEF\xBF\xBDumente" / "Varnholt New Client" / "settings-backup.json").string();

    const auto path = backup_write("x");
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, shown);
    EXPECT_EQ(read_file(real), "x");
    const auto read = backup_read();
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ((*read)->path, shown);
    EXPECT_NO_THROW((void)PageJson(**read).dump());
}

TEST_F(BackupFiles, FilesOverFiveMegabytesAreRefusedWithThePagesSentence) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const fs::path old_file = home_ / "Documents" / "Varnholt Client" / "settings-backup.json";
    // 5 shifted by 20 is 5,242,880 bytes. That size is still accepted, and one byte more is
    // refused.
    const std::size_t limit = std::size_t{5} << 20;
    const std::string sentence = "Choose a settings backup smaller than 5 MB.";
    for (const auto& [size, refused] : {std::pair{limit, false}, std::pair{limit + 1, true}}) {
        SCOPED_TRACE(size);
        write_file(documents_backup(), std::string(size, ' '));
        write_file(old_file, std::string(size, ' '));
        for (const auto& read : {backup_read(), backup_read_old_client()}) {
            if (refused) {
                // A file that is too large gives an error the page can show, unlike an unreadable
                // one, which reads as nothing.
                ASSERT_FALSE(read);
                EXPECT_EQ(read.error(), sentence);
            } else {
                ASSERT_TRUE(read && read->has_value());
                EXPECT_EQ((*read)->text.size(), size);
            }
        }
    }
}

// Two clients saving at once: each child process writes its own text again and again while the parent
// keeps reading. Every write must succeed, and every read must see one whole text, never a mix or a cut.
TEST_F(BackupFiles, TwoRunningClientsNeverPublishAMixedFile) {
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // Puts a file in place before the writers start, so that even the first read in the loop finds
    // a backup.
    ASSERT_TRUE(backup_write("start"));
    // Each text is 1,048,576 equal letters: large enough to make a partly written file likely to
    // be seen, and below the size limit for reading.
    const std::string texts[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
    constexpr int rounds = 40;
    pid_t writers[2];
    for (int index = 0; index < 2; ++index) {
        writers[index] = ::fork();
        ASSERT_GE(writers[index], 0);
        if (writers[index] == 0) {
            bool all_written = true;
            for (int round = 0; round < rounds; ++round) {
                // The write stands before the && so that it still runs after an earlier round has
                // failed.
                all_written = backup_write(texts[index]).has_value() && all_written;
            }
            ::_exit(all_written ? 0 : 1);
        }
    }
    int mixed = 0;
    int reads = 0;
    for (int finished = 0; finished < 2;) {
        const auto read = backup_read();
        ASSERT_TRUE(read && read->has_value());
        const std::string& text = (*read)->text;
        // The comparison adds 1 for a text that is none of the three whole ones, and 0 otherwise.
        mixed += text != "start" && text != texts[0] && text != texts[1];
        ++reads;
        int status = 0;
        for (pid_t& writer : writers) {
            // WNOHANG returns at once while the writer is still running, so the parent goes on
            // reading. A finished writer is set to 0 and skipped, because waitpid takes 0 to mean
            // any child of the process group.
            if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
                writer = 0;
                ++finished;
            }
        }
    }
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    const std::string last = read_file(documents_backup());
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_FALSE(fs::exists(documents_backup().parent_path() / "settings-backup.json.tmp"));
}

} // namespace
} // namespace varnholt
