#include "update/update_package.h"
#include "update_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

class UpdatePackage : public ::testing::Test {
  protected:
    void SetUp() override {
        std::mt19937 random(62);
        executable_.resize(300'000 + 17); // several 64 KiB chunks and a partial tar block
        for (auto& byte : executable_) {
            byte = static_cast<std::uint8_t>(random());
        }
        fs::create_directories(staging() / "bin");
        test::write_bytes(staging() / "varnholt-new-client", executable_);
        test::write_text(staging() / "README", "read me\n");
        test::write_text(staging() / "bin" / "varnholt-new-client", "not this one\n");
    }

    fs::path staging() const { return dir_.path() / "staging"; }

    /// A package made by Debian's tar from `staging()` with `options` and the `members` given.
    std::vector<std::uint8_t> pack(std::vector<std::string> options, std::vector<std::string> members) const {
        const auto package = dir_.path() / "package.tar.gz";
        std::vector<std::string> argv = {"tar", "-czf", package.string(), "-C", staging().string()};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), members.begin(), members.end());
        test::run_ok(argv);
        return test::read_bytes(package);
    }

    /// Extracts `package` into a fresh file and gives its contents, or the error.
    Result<std::vector<std::uint8_t>> extract(const std::vector<std::uint8_t>& package) const {
        const auto out = dir_.path() / "extracted";
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0);
        auto result = extract_package_executable(package, fd);
        ::close(fd);
        if (!result) {
            return fail(result.error());
        }
        return test::read_bytes(out);
    }

    test::TempDir dir_;
    std::vector<std::uint8_t> executable_;
};

TEST_F(UpdatePackage, FindsTheExecutableInEveryTarFormat) {
    const std::pair<std::vector<std::string>, std::vector<std::string>> layouts[] = {
        {{"--format=gnu"}, {"varnholt-new-client"}},
        {{"--format=ustar"}, {"README", "bin", "varnholt-new-client"}},
        {{"--format=pax"}, {"bin", "varnholt-new-client", "README"}},
        {{"--format=gnu"}, {"."}}, // "./varnholt-new-client", after "./" and "./bin/..."
    };
    for (const auto& [options, members] : layouts) {
        const auto extracted = extract(pack(options, members));
        ASSERT_TRUE(extracted) << options[0] << " " << members[0] << ": " << extracted.error();
        EXPECT_TRUE(*extracted == executable_) << options[0] << " " << members[0];
    }
}

TEST_F(UpdatePackage, RefusesPackagesWithoutTheExecutable) {
    const auto good = pack({}, {"varnholt-new-client"});
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto corrupted = good;
    corrupted[good.size() / 2] ^= 0x55;
    const auto plain_tar = dir_.path() / "plain.tar";
    test::run_ok({"tar", "-cf", plain_tar.string(), "-C", staging().string(), "varnholt-new-client"});
    fs::create_directory(dir_.path() / "odd");
    fs::create_directory(dir_.path() / "odd" / "varnholt-new-client");
    const auto as_folder = dir_.path() / "folder.tar.gz";
    test::run_ok(
        {"tar", "-czf", as_folder.string(), "-C", (dir_.path() / "odd").string(), "varnholt-new-client"});
    fs::create_directory(dir_.path() / "link");
    fs::create_symlink("/bin/sh", dir_.path() / "link" / "varnholt-new-client");
    const auto as_link = dir_.path() / "link.tar.gz";
    test::run_ok(
        {"tar", "-czf", as_link.string(), "-C", (dir_.path() / "link").string(), "varnholt-new-client"});
    std::vector<std::uint8_t> not_tar(2048, 'x');
    const auto gzipped_text = dir_.path() / "text.gz";
    test::write_bytes(dir_.path() / "text", not_tar);
    test::run_ok({"gzip", "-k", (dir_.path() / "text").string()});

    struct Case {
        const char* name;
        std::vector<std::uint8_t> package;
        const char* error;
    };
    const Case cases[] = {
        {"only other files", pack({}, {"README", "bin"}), "the update package holds no varnholt-new-client"},
        {"a folder of that name", test::read_bytes(as_folder),
         "the update package holds no varnholt-new-client"},
        {"a link of that name", test::read_bytes(as_link), "the update package holds no varnholt-new-client"},
        {"truncated", truncated, "the update package ends early"},
        {"corrupted", corrupted, "the update package is not a valid gzip stream"},
        {"not compressed", test::read_bytes(plain_tar), "the update package is not a valid gzip stream"},
        {"compressed text", test::read_bytes(gzipped_text), "the update package is not a tar archive"},
        {"empty", {}, "the update package ends early"},
    };
    for (const Case& c : cases) {
        const auto extracted = extract(c.package);
        ASSERT_FALSE(extracted) << c.name;
        EXPECT_EQ(extracted.error(), c.error) << c.name;
    }
}

} // namespace
} // namespace varnholt
