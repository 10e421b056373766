#include "update/update_package.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace varnholt {

namespace {

constexpr std::size_t block_size = 512;
constexpr std::uint64_t max_executable_bytes = 512ull << 20;
constexpr std::size_t copy_chunk = 64 * 1024;

/// The decompressed bytes of a gzip stream held in memory, read front to back.
class GzipReader {
  public:
    explicit GzipReader(std::span<const std::uint8_t> input) {
        stream_.next_in = const_cast<Bytef*>(input.data()); // zlib never writes through next_in
        stream_.avail_in = static_cast<uInt>(input.size());
        ready_ = input.size() <= UINT32_MAX && inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK;
    }
    ~GzipReader() {
        if (ready_) {
            inflateEnd(&stream_);
        }
    }
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;

    /// Fills `out` completely, or fails: a truncated or corrupt stream is an error.
    Result<void> read(std::span<std::uint8_t> out) {
        if (!ready_) {
            return fail("the update package is not gzip-compressed");
        }
        stream_.next_out = out.data();
        stream_.avail_out = static_cast<uInt>(out.size());
        while (stream_.avail_out > 0) {
            if (ended_) {
                return fail("the update package ends early");
            }
            if (auto step = inflate_step(); !step) {
                return step;
            }
        }
        return {};
    }

    /// Reads what is left, so that the checksum at the end of the stream is checked too.
    Result<void> finish() {
        std::array<std::uint8_t, block_size> scratch;
        while (!ended_) {
            stream_.next_out = scratch.data();
            stream_.avail_out = scratch.size();
            if (auto step = inflate_step(); !step) {
                return step;
            }
        }
        return {};
    }

  private:
    Result<void> inflate_step() {
        const int status = inflate(&stream_, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            ended_ = true;
        } else if (status == Z_BUF_ERROR && stream_.avail_in == 0) {
            return fail("the update package ends early");
        } else if (status != Z_OK) {
            return fail("the update package is not a valid gzip stream");
        }
        return {};
    }

    z_stream stream_{};
    bool ready_ = false;
    bool ended_ = false;
};

using Block = std::array<std::uint8_t, block_size>;

std::string_view field(const Block& header, std::size_t offset, std::size_t length) {
    const auto* start = reinterpret_cast<const char*>(header.data() + offset);
    return {start, std::find(start, start + length, '\0')};
}

/// A numeric header field: octal digits (spaces and NULs around them allowed), or GNU's base-256 form
/// (first byte with the high bit set) for large sizes.
std::optional<std::uint64_t> number(const Block& header, std::size_t offset, std::size_t length) {
    std::uint64_t value = 0;
    if (header[offset] & 0x80) {
        for (std::size_t i = 1; i < length; ++i) {
            if (value >> 56) {
                return std::nullopt;
            }
            value = value << 8 | header[offset + i];
        }
        return (header[offset] & 0x7f) == 0 ? std::optional(value) : std::nullopt;
    }
    std::string_view digits = field(header, offset, length);
    while (!digits.empty() && digits.front() == ' ') {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && digits.back() == ' ') {
        digits.remove_suffix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    for (char digit : digits) {
        if (digit < '0' || digit > '7' || value >> 60) {
            return std::nullopt;
        }
        value = value << 3 | static_cast<std::uint64_t>(digit - '0');
    }
    return value;
}

/// The header checksum: the sum of all bytes with the checksum field itself counted as spaces.
bool checksum_holds(const Block& header) {
    const auto stored = number(header, 148, 8);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < block_size; ++i) {
        sum += (i >= 148 && i < 156) ? ' ' : header[i];
    }
    return stored && *stored == sum;
}

/// The entry's path: ustar's prefix and name joined, with a leading "./" removed.
std::string entry_path(const Block& header) {
    std::string path(field(header, 0, 100));
    if (field(header, 257, 5) == "ustar") {
        if (const auto prefix = field(header, 345, 155); !prefix.empty()) {
            path = std::string(prefix) + "/" + path;
        }
    }
    return path.starts_with("./") ? path.substr(2) : path;
}

Result<void> write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(os_error_text(errno));
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

Result<void> copy_out(GzipReader& archive, std::uint64_t size, int out_fd) {
    std::vector<std::uint8_t> chunk(copy_chunk);
    while (size > 0) {
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(size, chunk.size()));
        const std::span<std::uint8_t> part(chunk.data(), length);
        if (auto read = archive.read(part); !read) {
            return read;
        }
        if (auto written = write_all(out_fd, part); !written) {
            return written;
        }
        size -= length;
    }
    return {};
}

Result<void> skip(GzipReader& archive, std::uint64_t size) {
    Block block;
    for (std::uint64_t blocks = (size + block_size - 1) / block_size; blocks > 0; --blocks) {
        if (auto read = archive.read(block); !read) {
            return read;
        }
    }
    return {};
}

} // namespace

Result<void> extract_package_executable(std::span<const std::uint8_t> package, int out_fd) {
    const auto missing = [] {
        return fail("the update package holds no " + std::string(package_executable_name));
    };
    GzipReader archive(package);
    for (;;) {
        Block header;
        if (auto read = archive.read(header); !read) {
            return read;
        }
        if (std::ranges::all_of(header, [](std::uint8_t byte) { return byte == 0; })) {
            return missing(); // the end-of-archive marker
        }
        const auto size = number(header, 124, 12);
        if (!checksum_holds(header) || !size) {
            return fail("the update package is not a tar archive");
        }
        const char type = static_cast<char>(header[156]);
        const bool regular = type == '0' || type == '\0';
        if (regular && entry_path(header) == package_executable_name) {
            if (*size > max_executable_bytes) {
                return fail("the executable in the update package is larger than 512 MiB");
            }
            if (auto copied = copy_out(archive, *size, out_fd); !copied) {
                return copied;
            }
            return archive.finish();
        }
        if (auto skipped = skip(archive, *size); !skipped) {
            return skipped;
        }
    }
}

} // namespace varnholt
