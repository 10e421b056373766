/*
 * Tests how extract_package_executable finds one file in a gzipped tar and writes it to an open
 * descriptor. Ordinary packages come from the system's tar, while tar_bytes builds archives with
 * headers that tar would not write. Either way the bytes go through extract(), which hands over a
 * new or emptied output file and returns its contents or the error. The final test reads a
 * well-formed archive from the same writer, which shows that the refusals are not caused by a
 * broken writer.
 */
#include "update/update_package.h"
#include "update_test_support.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

/// One tar entry as the header states it: the name, the type flag, the size field (written in GNU's
/// base-256 form when it does not fit 11 octal digits, which is how a hostile header can state any 64-bit
/// number) and the content actually stored after the header.
struct TarEntry {
    // size and content are independent: the header states size, while only content is stored. A
    // test can thus claim far more bytes than the archive holds.
    std::string name;
    char type = '0';
    std::uint64_t size = 0;
    std::string content;
    std::string link;
};

/// A ustar archive written byte by byte, so that headers no tar program would write can be made.
std::vector<std::uint8_t> tar_bytes(const std::vector<TarEntry>& entries) {
    constexpr std::size_t block = 512;
    std::vector<std::uint8_t> archive;
    for (const TarEntry& entry : entries) {
        // Starts all zero, so text shorter than its field is already NUL-terminated and unused
        // fields stay empty.
        std::array<std::uint8_t, block> header{};
        // Copies without any length check. A name or link has to fit its 100-byte field, or it
        // runs into the next one.
        const auto put = [&](std::size_t offset, std::string_view text) {
            std::copy(text.begin(), text.end(), header.begin() + static_cast<std::ptrdiff_t>(offset));
        };
        put(0, entry.name);
        put(100, "0000755");
        put(108, "0000000");
        put(116, "0000000");
        // 2^33 equals 8^11, the first value that needs a twelfth octal digit.
        if (entry.size < (1ull << 33)) {
            char octal[13];
            std::snprintf(octal, sizeof octal, "%011llo", static_cast<unsigned long long>(entry.size));
            put(124, octal);
        } else {
            // The high bit of the first byte marks the binary form. The loop then stores the
            // number big-endian at the end of the 12-byte field, from the lowest byte at 135 up to
            // the highest at 128; bytes 125 to 127 stay zero.
            header[124] = 0x80;
            for (std::size_t i = 0; i < 8; ++i) {
                header[135 - i] = static_cast<std::uint8_t>(entry.size >> (8 * i));
            }
        }
        put(136, "00000000000");
        header[156] = static_cast<std::uint8_t>(entry.type);
        put(157, entry.link);
        put(257, "ustar");
        put(263, "00");
        // The checksum is defined over the header with its own field read as spaces, so the blanks
        // must be in place before the sum and the digits come after it. Six octal digits are
        // enough: 512 bytes of 255 add up to 130560, which is 377000 in octal.
        std::fill(header.begin() + 148, header.begin() + 156, ' ');
        unsigned sum = 0;
        for (std::uint8_t byte : header) {
            sum += byte;
        }
        char checksum[8];
        std::snprintf(checksum, sizeof checksum, "%06o", sum);
        put(148, checksum);
        archive.insert(archive.end(), header.begin(), header.end());
        archive.insert(archive.end(), entry.content.begin(), entry.content.end());
        // Rounds up to whole blocks with zero bytes. The archive is block-aligned before each
        // header, so rounding the total size is enough: one header and 3 bytes of content make
        // 515, which becomes 1024. An empty content adds nothing.
        archive.resize((archive.size() + block - 1) / block * block);
    }
    archive.resize(archive.size() + 2 * block); // the end-of-archive marker
    return archive;
}

class UpdatePackage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixed seed gives the same bytes on every run. Random data hardly compresses, so the
        // package stays large and its middle lies well inside the executable's data.
        std::mt19937 random(62);
        executable_.resize(300'000 + 17); // several 64 KiB chunks and a partial tar block
        for (auto& byte : executable_) {
            byte = static_cast<std::uint8_t>(random());
        }
        fs::create_directories(staging() / "bin");
        test::write_bytes(staging() / "varnholt-new-client", executable_);
        test::write_text(staging() / "README", "read me\n");
        // A decoy with the right file name in the wrong folder. A reader that compared only the
        // last part of the path could return this text instead of the random bytes.
        test::write_text(staging() / "bin" / "varnholt-new-client", "not this one\n");
    }

    fs::path staging() const { return dir_.path() / "staging"; }

    /// A package made by Debian's tar from `staging()` with `options` and the `members` given.
    std::vector<std::uint8_t> pack(std::vector<std::string> options, std::vector<std::string> members) const {
        // Each call overwrites the same file. Earlier results stay valid because the bytes are
        // read into memory before returning.
        const auto package = dir_.path() / "package.tar.gz";
        std::vector<std::string> argv = {"tar", "-czf", package.string(), "-C", staging().string()};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), members.begin(), members.end());
        test::run_ok(argv);
        return test::read_bytes(package);
    }

    /// `tar` compressed by Debian's gzip.
    std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& tar) const {
        const auto file = dir_.path() / "handmade.tar";
        test::write_bytes(file, tar);
        // gzip replaces the input with a file ending in .gz, and -f lets it overwrite the one from
        // an earlier call in the same test.
        test::run_ok({"gzip", "-f", file.string()});
        return test::read_bytes(fs::path(file.string() + ".gz"));
    }

    /// Extracts `package` into a fresh file and gives its contents, or the error.
    Result<std::vector<std::uint8_t>> extract(const std::vector<std::uint8_t>& package) const {
        const auto out = dir_.path() / "extracted";
        // O_TRUNC drops what the previous case wrote, so leftovers cannot pass for output. After a
        // failure the file stays in place, and a test can still look at how much was written.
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
    // The position of the wanted entry varies, so the reader must skip files and folders on both
    // sides of it. The pax layout can also put extended header entries in front of a file. In the
    // last layout the names start with "./", which has to count as the top level.
    const std::pair<std::vector<std::string>, std::vector<std::string>> layouts[] = {
        {{"--format=gnu"}, {"varnholt-new-client"}},
        {{"--format=ustar"}, {"README", "bin", "varnholt-new-client"}},
        {{"--format=pax"}, {"bin", "varnholt-new-client", "README"}},
        {{"--format=gnu"}, {"."}}, // "./varnholt-new-client", after "./" and "./bin/..."
    };
    for (const auto& [options, members] : layouts) {
        const auto extracted = extract(pack(options, members));
        ASSERT_TRUE(extracted) << options[0] << " " << members[0] << ": " << extracted.error();
        // Compares inside EXPECT_TRUE, so a mismatch reports the layout and does not print 300017
        // byte values.
        EXPECT_TRUE(*extracted == executable_) << options[0] << " " << members[0];
    }
}

TEST_F(UpdatePackage, RefusesPackagesWithoutTheExecutable) {
    const auto good = pack({}, {"varnholt-new-client"});
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto corrupted = good;
    // The changed byte may still decompress to something plausible. In that case only the CRC at
    // the end of the gzip stream reveals it, after output has already been produced.
    corrupted[good.size() / 2] ^= 0x55;
    const auto plain_tar = dir_.path() / "plain.tar";
    test::run_ok({"tar", "-cf", plain_tar.string(), "-C", staging().string(), "varnholt-new-client"});
    // The folder and the link need parent folders of their own, because staging() already has a
    // regular file of that name.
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
    // Four whole blocks of text. They compress into a valid gzip stream, so the refusal has to
    // come from the tar header check.
    std::vector<std::uint8_t> not_tar(2048, 'x');
    const auto gzipped_text = dir_.path() / "text.gz";
    test::write_bytes(dir_.path() / "text", not_tar);
    test::run_ok({"gzip", "-k", (dir_.path() / "text").string()});

    struct Case {
        const char* name;
        std::vector<std::uint8_t> package;
        const char* error;
    };
    // Only a regular file at the top level counts, so folders, both kinds of links, parent paths
    // and absolute paths are treated as if the executable were absent. A lone 0x1f is the first
    // half of the gzip signature and therefore counts as cut short, not as invalid. The last case
    // states 536870913 bytes but stores one: the limit must be applied to the header, or the error
    // would be about an early end.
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
        {"only the signature byte", {0x1f}, "the update package ends early"},
        {"a parent folder's file", gzip(tar_bytes({{"../varnholt-new-client", '0', 4, "evil", ""}})),
         "the update package holds no varnholt-new-client"},
        {"an absolute path", gzip(tar_bytes({{"/varnholt-new-client", '0', 4, "evil", ""}})),
         "the update package holds no varnholt-new-client"},
        {"a hard link of that name",
         gzip(tar_bytes({{"README", '0', 4, "text", ""}, {"varnholt-new-client", '1', 0, "", "README"}})),
         "the update package holds no varnholt-new-client"},
        {"a larger executable", gzip(tar_bytes({{"varnholt-new-client", '0', (512ull << 20) + 1, "x", ""}})),
         "the executable in the update package is larger than 512 MiB"},
    };
    for (const Case& c : cases) {
        const auto extracted = extract(c.package);
        ASSERT_FALSE(extracted) << c.name;
        EXPECT_EQ(extracted.error(), c.error) << c.name;
    }
}

TEST_F(UpdatePackage, ASizeFieldThatWrapsAroundHidesNoExecutable) {
    // 2^64 - 100 bytes, rounded up to whole blocks in 64-bit arithmetic, wraps to none: a reader that
    // trusted it would skip nothing and take the next header, which lies inside the huge entry.
    const std::string hidden = "#!/bin/sh\necho taken over\n";
    // Adding 511 to 2^64 - 100 leaves 411 after the overflow, and 411 / 512 is 0 blocks. The size
    // is far above 2^33, so the writer uses the binary form. No content follows the first header,
    // which puts the second one exactly where such a reader would look next.
    const auto package = gzip(tar_bytes({{"padding", '0', ~std::uint64_t{0} - 99, "", ""},
                                         {"varnholt-new-client", '0', hidden.size(), hidden, ""}}));
    const auto extracted = extract(package);
    ASSERT_FALSE(extracted);
    EXPECT_EQ(extracted.error(), "the update package is not a tar archive");
    // The error alone is not enough: nothing of the hidden script may have reached the output
    // either.
    EXPECT_EQ(fs::file_size(dir_.path() / "extracted"), 0u);
}

TEST_F(UpdatePackage, TheHandMadeArchiveItselfIsRead) {
    // The same writer with an honest size: the refusals above come from the headers, not from the writer.
    const std::string content = "#!/bin/sh\necho new\n";
    // The 3 bytes of padding occupy a full block, so the second header is found only if the reader
    // rounds 3 up to 512.
    const auto extracted = extract(gzip(tar_bytes(
        {{"padding", '0', 3, "abc", ""}, {"./varnholt-new-client", '0', content.size(), content, ""}})));
    ASSERT_TRUE(extracted) << extracted.error();
    EXPECT_EQ(std::string(extracted->begin(), extracted->end()), content);
}

} // namespace
} // namespace varnholt
