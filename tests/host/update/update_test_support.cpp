/*
 * Supplies the update tests with temporary folders, file helpers, minisign signatures and a local
 * HTTPS server. External programs are started through spawn and collected through wait_for; run_ok
 * turns a non-zero exit into an exception, so a failed setup step stops the test with the command
 * line in the message. FeedServer creates its certificates, starts a Node process and learns the
 * port from that process's first output line. After that the tests steer it only through files in
 * its folder.
 */
#include "update_test_support.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sodium.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Has to be declared at global scope. Inside the namespace it would name a different variable and
// not the process environment.
extern char** environ;

namespace varnholt::test {

namespace {

/// Starts `argv`; standard input from /dev/null, standard output into `stdout_fd` when given.
pid_t spawn(const std::vector<std::string>& argv, int stdout_fd = -1) {
    // posix_spawnp wants pointers to non-const char, so they point into a private copy. The copy
    // must not change or go away before the call has been made.
    std::vector<std::string> copies(argv);
    std::vector<char*> pointers;
    for (auto& arg : copies) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdout_fd >= 0) {
        // The duplicate on standard output does not inherit close-on-exec. The pipe ends
        // themselves do have that flag, so the child keeps just this one copy.
        posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
    }
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The error number is the return value of posix_spawnp, not errno. The file actions are
    // already destroyed here, so throwing leaks nothing.
    if (error != 0) {
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::to_string(error));
    }
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    // A process ended by a signal has no exit code and gives -1, which callers cannot confuse with
    // success or with a real code from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string joined(const std::vector<std::string>& argv) {
    std::string text;
    for (const auto& arg : argv) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

} // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnholt-update-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real path only after the
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::filesystem::remove_all(path_, ignored);
}

int run_program(const std::vector<std::string>& argv) {
    return wait_for(spawn(argv));
}

void run_ok(const std::vector<std::string>& argv) {
    if (const int status = run_program(argv); status != 0) {
        throw std::runtime_error(joined(argv) + " exited with " + std::to_string(status));
    }
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const std::filesystem::path& file) {
    const auto bytes = read_bytes(file);
    return {bytes.begin(), bytes.end()};
}

void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings write errors to light here; the stream's destructor would
    // swallow them.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void write_text(const std::filesystem::path& file, const std::string& text) {
    write_bytes(file, {text.begin(), text.end()});
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    // The length macro counts the terminating NUL: 3 bytes give 5, of which 4 are text.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating NUL
    return text;
}

MinisignSigner::MinisignSigner(const std::filesystem::path& folder) : folder_(folder) {
    // -W creates the key without a password. Later signing could not ask for one, since spawned
    // programs read from /dev/null.
    run_ok({"minisign", "-G", "-W", "-q", "-p", (folder_ / "key.pub").string(), "-s",
            (folder_ / "key.sec").string()});
}

std::string MinisignSigner::public_key_base64() const {
    // Encodes the complete key file, comment line included, and not just the key inside it.
    return base64(read_bytes(folder_ / "key.pub"));
}

std::string MinisignSigner::sign(const std::filesystem::path& file, bool legacy,
                                 const std::string& trusted_comment) const {
    // The signature lands next to the signed file. Signing the same file again replaces it, but
    // the earlier result has already been returned as text.
    const auto signature = file.string() + ".minisig";
    std::vector<std::string> argv = {
        "minisign",      "-S", "-q",         "-s", (folder_ / "key.sec").string(), "-x", signature, "-t",
        trusted_comment, "-m", file.string()};
    if (legacy) {
        argv.push_back("-l");
    }
    run_ok(argv);
    return base64(read_bytes(signature));
}

FeedServer::FeedServer() : root_(files_.path()) {
    // Certificates and private keys are kept in a folder apart from root_, which is the one the
    // server gets for its files.
    const auto dir = certificates_.path();
    const auto in = [&](const char* name) { return (dir / name).string(); };
    const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                         "-nodes"};
    auto ca = std::vector<std::string>{"openssl", "req", "-x509"};
    ca.insert(ca.end(), ec.begin(), ec.end());
    ca.insert(ca.end(), {"-keyout", in("ca.key"), "-out", in("ca.pem"), "-days", "2", "-subj",
                         "/CN=Varnholt Update Test CA"});
    run_ok(ca);
    auto request = std::vector<std::string>{"openssl", "req"};
    request.insert(request.end(), ec.begin(), ec.end());
    request.insert(request.end(), {"-keyout", in("server.key"), "-out", in("server.csr"), "-subj",
                                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    run_ok(request);
    run_ok({"openssl", "x509", "-req", "-in", in("server.csr"), "-CA", in("ca.pem"), "-CAkey", in("ca.key"),
            "-set_serial", "1", "-copy_extensions", "copy", "-days", "2", "-out", in("server.pem")});
    // Written before the process starts, so the server finds a route file from the beginning.
    set_routes("{}");

    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = spawn({"node", VARNHOLT_FEED_SERVER, root_.string(), in("server.pem"), in("server.key")},
                 pipe_fds[1]);
    // The parent must give up its write end. While it stayed open, a server that died early would
    // not cause an end of output, and the loop below would wait forever.
    close(pipe_fds[1]);
    // The server prints "port <n>" once it listens; end of output first means it failed to start.
    std::string line;
    char c = 0;
    while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(pipe_fds[0]);
    if (!line.starts_with("port ")) {
        // The destructor does not run when a constructor throws, so the child has to be ended and
        // reaped here.
        kill(pid_, SIGTERM);
        wait_for(pid_);
        throw std::runtime_error("the feed server did not start");
    }
    // Skips the five characters of "port ", so "port 4100" yields 4100.
    port_ = std::stoi(line.substr(5));
}

FeedServer::~FeedServer() {
    if (pid_ > 0) {
        // Runs before the member folders are destroyed. Waiting as well as signalling means that
        // the server has stopped using them by then and no zombie remains.
        kill(pid_, SIGTERM);
        wait_for(pid_);
    }
}

std::string FeedServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void FeedServer::set_routes(const std::string& routes_json) const {
    // The file is the way new routes reach the running process. Each call replaces the whole
    // table, so routes to be kept must be passed again.
    write_text(root_ / "routes.json", routes_json);
}

} // namespace varnholt::test
