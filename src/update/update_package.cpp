#include "update/update_package.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <zlib.h>

namespace varnholt {

namespace {

constexpr std::uint64_t max_executable_bytes = 512ull << 20;
constexpr std::array<std::uint8_t, 2> gzip_magic = {0x1f, 0x8b};
constexpr std::size_t gzip_trailer_bytes = 8; // CRC-32, then the length modulo 2^32, both little-endian

const std::string ends_early = "the update package ends early";
const std::string not_gzip = "the update package is not a valid gzip stream";
const std::string not_tar = "the update package is not a tar archive";

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

/// The decompressed bytes of the package, read front to back: libarchive's "raw" format over its gzip
/// filter. libarchive does not check the gzip trailer, so the stream's CRC-32 and length are checked here
/// against the package's last eight bytes (a package is one gzip member, as tar -czf makes it).
class GzipStream {
  public:
    explicit GzipStream(std::span<const std::uint8_t> package) : package_(package) {}

    Result<void> open() {
        // A first look of our own, so that anything without the gzip signature is told apart from a
        // gzip stream that breaks off.
        const std::size_t seen = std::min(package_.size(), gzip_magic.size());
        if (!std::equal(package_.begin(), package_.begin() + static_cast<std::ptrdiff_t>(seen),
                        gzip_magic.begin())) {
            return fail(not_gzip);
        }
        if (package_.size() < gzip_magic.size()) {
            return fail(ends_early);
        }
        reader_.reset(archive_read_new());
        if (!reader_ || archive_read_support_filter_gzip(reader_.get()) != ARCHIVE_OK ||
            archive_read_support_format_raw(reader_.get()) != ARCHIVE_OK) {
            return fail("the update package could not be read, because the archive library is unusable");
        }
        archive_entry* entry = nullptr;
        if (archive_read_open(reader_.get(), this, nullptr, &GzipStream::supply, nullptr) != ARCHIVE_OK ||
            archive_read_next_header(reader_.get(), &entry) != ARCHIVE_OK) {
            return fail(input_ended_ ? ends_early : not_gzip);
        }
        // A signature followed by a header libarchive does not take as gzip is read unfiltered.
        if (archive_filter_code(reader_.get(), 0) != ARCHIVE_FILTER_GZIP) {
            return fail(not_gzip);
        }
        return {};
    }

    /// The next piece of the decompressed stream; empty at its checked end.
    Result<std::span<const std::uint8_t>> next() {
        if (ended_) {
            return std::span<const std::uint8_t>{};
        }
        const void* data = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader_.get(), &data, &size, &offset);
        if (status == ARCHIVE_EOF) {
            ended_ = true;
            if (auto checked = check_trailer(); !checked) {
                return fail(checked.error());
            }
            return std::span<const std::uint8_t>{};
        }
        if (status != ARCHIVE_OK) {
            return fail(input_ended_ ? ends_early : not_gzip);
        }
        const std::span<const std::uint8_t> piece(static_cast<const std::uint8_t*>(data), size);
        crc_ = crc32_z(crc_, piece.data(), piece.size());
        length_ += piece.size();
        return piece;
    }

    /// Reads what is left, so that the end of the stream is checked too.
    Result<void> finish() {
        for (;;) {
            const auto piece = next();
            if (!piece) {
                return fail(piece.error());
            }
            if (piece->empty()) {
                return {};
            }
        }
    }

    bool ended() const { return ended_; }

  private:
    // The whole package is one block; a second request is the end of the input.
    static la_ssize_t supply(archive*, void* self, const void** buffer) {
        auto& stream = *static_cast<GzipStream*>(self);
        if (stream.supplied_) {
            stream.input_ended_ = true;
            return 0;
        }
        stream.supplied_ = true;
        *buffer = stream.package_.data();
        return static_cast<la_ssize_t>(stream.package_.size());
    }

    Result<void> check_trailer() const {
        if (package_.size() < gzip_trailer_bytes) {
            return fail(not_gzip);
        }
        const auto trailer = package_.last(gzip_trailer_bytes);
        const auto little_endian = [&](std::size_t at) {
            return std::uint32_t{trailer[at]} | std::uint32_t{trailer[at + 1]} << 8 |
                   std::uint32_t{trailer[at + 2]} << 16 | std::uint32_t{trailer[at + 3]} << 24;
        };
        if (little_endian(0) != crc_ || little_endian(4) != static_cast<std::uint32_t>(length_)) {
            return fail(not_gzip);
        }
        return {};
    }

    std::span<const std::uint8_t> package_;
    ArchivePtr reader_;
    bool supplied_ = false;
    bool input_ended_ = false;
    bool ended_ = false;
    uLong crc_ = crc32_z(0, nullptr, 0);
    std::uint64_t length_ = 0;
};

/// The tar archive inside the gzip stream, read with libarchive's tar reader (every tar dialect, sizes that
/// do not fit checked by it), fed from the stream piece by piece.
class TarReader {
  public:
    explicit TarReader(GzipStream& stream) : stream_(stream) {}

    Result<void> open() {
        reader_.reset(archive_read_new());
        if (!reader_ || archive_read_support_format_tar(reader_.get()) != ARCHIVE_OK) {
            return fail("the update package could not be read, because the archive library is unusable");
        }
        if (archive_read_open(reader_.get(), this, nullptr, &TarReader::supply, nullptr) != ARCHIVE_OK) {
            return fail(failure());
        }
        return {};
    }

    /// The next entry; nothing at the end of the archive.
    Result<archive_entry*> next_entry() {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader_.get(), &entry);
        if (status == ARCHIVE_EOF) {
            return nullptr;
        }
        if (status != ARCHIVE_OK) {
            return fail(failure());
        }
        return entry;
    }

    /// Copies the current entry's content to `out_fd`.
    Result<void> copy_entry(int out_fd) {
        std::array<std::uint8_t, 64 * 1024> chunk;
        for (;;) {
            const la_ssize_t count = archive_read_data(reader_.get(), chunk.data(), chunk.size());
            if (count < 0) {
                return fail(failure());
            }
            if (count == 0) {
                return {};
            }
            if (auto written = write_all(out_fd, std::span(chunk.data(), static_cast<std::size_t>(count)));
                !written) {
                return written;
            }
        }
    }

  private:
    static la_ssize_t supply(archive* reader, void* self, const void** buffer) {
        auto& tar = *static_cast<TarReader*>(self);
        auto piece = tar.stream_.next();
        if (!piece) {
            tar.stream_error_ = piece.error();
            archive_set_error(reader, EIO, "%s", piece.error().c_str());
            return -1;
        }
        *buffer = piece->data();
        return static_cast<la_ssize_t>(piece->size());
    }

    // Why the tar reader stopped: the gzip stream's own fault, the archive running out, or bytes that are
    // no tar archive.
    std::string failure() const {
        if (stream_error_) {
            return *stream_error_;
        }
        return stream_.ended() ? ends_early : not_tar;
    }

    static Result<void> write_all(int fd, std::span<const std::uint8_t> bytes) {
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

    GzipStream& stream_;
    ArchivePtr reader_;
    std::optional<std::string> stream_error_;
};

/// The entry's path with a leading "./" removed. Anything else ("../", absolute paths, folders) never
/// equals the executable's name, so such entries are ignored like every other file.
std::string_view entry_path(archive_entry* entry) {
    const char* raw = archive_entry_pathname(entry);
    std::string_view path = raw != nullptr ? raw : "";
    if (path.starts_with("./")) {
        path.remove_prefix(2);
    }
    return path;
}

/// A plain file: no folder, no device, no symbolic link and no hard link (which tar marks as a regular
/// entry naming another one).
bool is_plain_file(archive_entry* entry) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
           archive_entry_symlink(entry) == nullptr;
}

} // namespace

Result<void> extract_package_executable(std::span<const std::uint8_t> package, int out_fd) {
    GzipStream stream(package);
    if (auto opened = stream.open(); !opened) {
        return opened;
    }
    TarReader tar(stream);
    if (auto opened = tar.open(); !opened) {
        return opened;
    }
    for (;;) {
        const auto entry = tar.next_entry();
        if (!entry) {
            return fail(entry.error());
        }
        if (*entry == nullptr) {
            return fail("the update package holds no " + std::string(package_executable_name));
        }
        if (!is_plain_file(*entry) || entry_path(*entry) != package_executable_name) {
            continue;
        }
        if (!archive_entry_size_is_set(*entry) || archive_entry_size(*entry) < 0 ||
            static_cast<std::uint64_t>(archive_entry_size(*entry)) > max_executable_bytes) {
            return fail("the executable in the update package is larger than 512 MiB");
        }
        if (auto copied = tar.copy_entry(out_fd); !copied) {
            return copied;
        }
        return stream.finish();
    }
}

} // namespace varnholt
