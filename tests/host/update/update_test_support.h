#pragma once
// Real helpers for the update tests: temporary folders, external programs (openssl, minisign, tar, node), a
// local HTTPS feed with a certificate authority of its own, and a throwaway minisign key.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::test {

/// A fresh folder under the system's temporary folder, removed with everything in it when dropped.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// Runs a program found on PATH with standard input from /dev/null and waits for it; gives its exit status
/// (-1 when it did not exit normally). Throws when it cannot be started.
int run_program(const std::vector<std::string>& argv);

/// Runs `argv` and expects exit status 0; throws otherwise, naming the command.
void run_ok(const std::vector<std::string>& argv);

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file);
std::string read_text(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void write_text(const std::filesystem::path& file, const std::string& text);
std::string base64(const std::vector<std::uint8_t>& bytes);

/// A minisign key pair made with Debian's minisign for one test run.
class MinisignSigner {
  public:
    explicit MinisignSigner(const std::filesystem::path& folder);
    /// The public-key file, base64-encoded: the form the client is configured with.
    std::string public_key_base64() const;
    /// Signs `file`, pre-hashed (minisign's default) or plain (`legacy`), and gives the signature file
    /// base64-encoded, the form a feed carries.
    std::string sign(const std::filesystem::path& file, bool legacy = false,
                     const std::string& trusted_comment = "test package") const;

  private:
    std::filesystem::path folder_;
};

/// A local HTTPS server (node, tests/host/update/feed_server.mjs) with a server certificate for 127.0.0.1
/// issued by a test certificate authority. It answers from `root()`, following `root()/routes.json`.
class FeedServer {
  public:
    FeedServer();
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path ca_file() const { return certificates_.path() / "ca.pem"; }
    std::string url(const std::string& path) const;
    /// Replaces routes.json with `routes_json`.
    void set_routes(const std::string& routes_json) const;

  private:
    TempDir certificates_;
    TempDir files_;
    std::filesystem::path root_;
    int pid_ = -1;
    int port_ = 0;
};

} // namespace varnholt::test
