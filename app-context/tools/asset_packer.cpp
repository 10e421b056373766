/*
 * Turns a web build folder into sources that can be compiled in. collect_assets reads the
 * manifest, checks the folder against it in both directions and returns the files sorted by path.
 * pack takes that list, builds the perfect hash over the paths, compresses the files in parallel
 * and joins the results into one blob whose slots record offset and size. write_sources then emits
 * the blob, an assembler file that includes it and a C++ table that refers to it. Failures travel
 * up as sentences in Result, and the first one ends the step.
 */
#include "asset_packer.h"

#include "asset_names.h"
#include "cpp_literal.h"
#include "perfect_hash.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <brotli/encode.h>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

namespace varnholt::asset_packer {

namespace fs = std::filesystem;
using generated_source::cpp_literal;

namespace {

Result<std::vector<std::uint8_t>> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("The file \"" + file.string() + "\" cannot be read: " + os_error_text(errno) + ".");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return fail("The file \"" + file.string() + "\" cannot be read.");
    return bytes;
}

Result<void> write_file(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // One check covers opening, writing and closing, since a failure in any of them leaves the
    // stream in a failed state. Closing first matters because buffered bytes may reach the disk
    // only then.
    if (!out)
        return fail("The file \"" + file.string() + "\" cannot be written.");
    return {};
}

// Selects brotli's text mode; WebAssembly is not listed and is compressed in generic mode.
bool is_text(std::string_view path) {
    return path.ends_with(".html") || path.ends_with(".js") || path.ends_with(".css") ||
           path.ends_with(".json") || path.ends_with(".svg");
}

bool is_picture(std::string_view path) {
    return path.ends_with(".png") || path.ends_with(".jpg");
}

// Text and WebAssembly get the highest quality: they shrink several-fold and are small. Pictures are
// compressed already; qualities 10 and 11 take over ten times as long on them and save about 2%, so
// they get 9.
constexpr int picture_quality = 9;
// Brotli's last quality before the slow search of 9 and up: each file in milliseconds, not seconds.
constexpr int quick_quality = 5;

/// The smallest window that holds the whole file: a larger one compresses no better, but the decoder would
/// set up a ring buffer of the full window size (16 MiB at most) on every request.
int window_bits_for(std::size_t size) {
    int bits = BROTLI_MIN_WINDOW_BITS;
    // A brotli window of n bits reaches back 2^n - 16 bytes. A file of 1,008 bytes fits 10 bits
    // (1,024 - 16), one of 1,009 bytes needs 11. Files beyond the largest window stop at the
    // maximum and still compress, only with a shorter reach.
    while (bits < BROTLI_MAX_WINDOW_BITS && (std::size_t{1} << bits) - 16 < size)
        ++bits;
    return bits;
}

int quality_for(const SourceFile& file, Compression compression) {
    // Quick mode overrides the picture rule, so pictures and text share one quality there.
    if (compression == Compression::quick)
        return quick_quality;
    return is_picture(file.path) ? picture_quality : BROTLI_MAX_QUALITY;
}

Result<std::vector<std::uint8_t>> compress(const SourceFile& file, Compression compression) {
    // BrotliEncoderMaxCompressedSize returns 0 when its bound does not fit size_t; the floor of 16
    // keeps the buffer from being empty.
    std::vector<std::uint8_t> out(
        std::max<std::size_t>(BrotliEncoderMaxCompressedSize(file.bytes.size()), 16));
    // Passed in as the capacity and overwritten with the compressed length, to which the buffer is
    // cut afterwards.
    std::size_t size = out.size();
    const int quality = quality_for(file, compression);
    const BrotliEncoderMode mode = is_text(file.path) ? BROTLI_MODE_TEXT : BROTLI_MODE_GENERIC;
    if (BrotliEncoderCompress(quality, window_bits_for(file.bytes.size()), mode, file.bytes.size(),
                              file.bytes.data(), &size, out.data()) == BROTLI_FALSE)
        return fail("The asset \"" + file.path + "\" cannot be compressed.");
    out.resize(size);
    return out;
}

/// Compresses the files in parallel: the pictures make up nearly all of the bytes and each takes seconds.
Result<std::vector<std::vector<std::uint8_t>>> compress_all(const std::vector<SourceFile>& files,
                                                            Compression compression) {
    // Sized up front so that each worker writes to its own elements and the vector is not resized
    // while threads run; that is why the results need no lock.
    std::vector<Result<std::vector<std::uint8_t>>> results(files.size(),
                                                           fail("The asset was not compressed."));
    std::atomic<std::size_t> next{0};
    {
        // The inner block is what waits for the work: leaving it destroys the jthreads, which
        // joins them, so the results are complete before they are read below.
        std::vector<std::jthread> workers;
        // hardware_concurrency may return 0, hence the lower bound of 1. The upper bound is the
        // file count plus one so that it stays at least 1 for an empty list, as clamp requires.
        // Three files on 16 cores give four workers, one of which may find nothing to do.
        const std::size_t count =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, files.size() + 1);
        for (std::size_t i = 0; i < count; ++i)
            workers.emplace_back([&] {
                // The atomic increment hands out each index once. Workers that finish small files
                // simply claim the next, so one slow picture does not hold up the rest.
                for (std::size_t k = next++; k < files.size(); k = next++)
                    results[k] = compress(files[k], compression);
            });
    }
    std::vector<std::vector<std::uint8_t>> compressed;
    compressed.reserve(files.size());
    for (auto& result : results) {
        // Results are examined in file order, so the error reported does not depend on which
        // thread finished first.
        if (!result)
            return fail(result.error());
        compressed.push_back(std::move(*result));
    }
    return compressed;
}

/// The names the build may embed, from the manifest Vite wrote into it.
Result<AssetNames> read_asset_names(const fs::path& root) {
    const fs::path manifest = root / manifest_location;
    std::error_code error;
    // A missing file does not set the error code, which lets an unreadable location and an absent
    // manifest get different sentences.
    const bool present = fs::exists(manifest, error);
    if (error)
        return fail("The web build manifest \"" + manifest.string() +
                    "\" cannot be read: " + error.message() + ".");
    if (!present)
        return fail("The web build output \"" + root.string() + "\" has no manifest \"" +
                    std::string(manifest_location) + "\"; Vite writes it when build.manifest is on.");
    if (!fs::is_regular_file(manifest, error))
        return fail("The web build manifest \"" + manifest.string() + "\" is not a regular file.");
    Result<std::vector<std::uint8_t>> text = read_file(manifest);
    if (!text)
        return fail(text.error());
    return AssetNames::from_manifest(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), manifest.string());
}

std::string assembler_string(const fs::path& file) {
    std::string quoted = "\"";
    for (char c : file.string()) {
        // Quotes and backslashes would end or alter the assembler's string, so each gets a
        // backslash in front: a"b is written as a\"b.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

Result<std::vector<SourceFile>> collect_assets(const fs::path& root) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        return fail("The web build output \"" + root.string() + "\" is not a folder.");
    Result<AssetNames> names = read_asset_names(root);
    if (!names)
        return fail(names.error());
    const std::string manifest_path = "/" + std::string(manifest_location);
    std::vector<SourceFile> files;
    fs::recursive_directory_iterator it(root, error);
    // A failure to open the folder or to advance ends the loop through the error code, which is
    // reported after it.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error))
            continue;
        // Made relative to the root with forward slashes, in the form requests use:
        // "dist/assets/a.js" under "dist" becomes "/assets/a.js".
        const std::string path = "/" + it->path().lexically_relative(root).generic_string();
        // Skipped before the name check, which would otherwise refuse the build for holding its
        // own manifest unless the manifest named itself.
        if (path == manifest_path)
            continue;
        if (!it->is_regular_file(error))
            return fail("The web build output holds \"" + path + "\", which is not a regular file.");
        if (!names->allows(path))
            return fail("The web build output holds \"" + path +
                        "\", which is not one of the embedded asset names: its manifest does not name it.");
        Result<std::vector<std::uint8_t>> bytes = read_file(it->path());
        if (!bytes)
            return fail(bytes.error());
        files.push_back({path, std::move(*bytes)});
    }
    if (error)
        return fail("The web build output \"" + root.string() + "\" cannot be read: " + error.message() +
                    ".");
    // Directory order is unspecified. Sorting makes the packed order repeatable, and the binary
    // search below depends on it.
    std::ranges::sort(files, {}, &SourceFile::path);
    // The other direction of the check: the loop above refused files without a name, this one
    // refuses names without a file.
    for (const std::string& named : names->manifest_paths())
        if (!std::ranges::binary_search(files, named, {}, &SourceFile::path))
            return fail("The web build manifest names \"" + named +
                        "\", which the web build output does not hold.");
    return files;
}

Result<PackedImage> pack(const std::vector<SourceFile>& files, Compression compression) {
    // Keys keep the order of the files, so slot_of_key[i] is the slot of files[i]. The hash comes
    // before the compression, so a failure here does not cost the slow step.
    std::vector<std::string> keys;
    keys.reserve(files.size());
    for (const SourceFile& file : files)
        keys.push_back(file.path);
    Result<PerfectHash> hash = build_perfect_hash(keys);
    if (!hash)
        return fail(hash.error());
    Result<std::vector<std::vector<std::uint8_t>>> compressed = compress_all(files, compression);
    if (!compressed)
        return fail(compressed.error());

    PackedImage image;
    image.seed = hash->seed;
    image.displacements = std::move(hash->displacements);
    image.slots.resize(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t>& bytes = (*compressed)[i];
        // The blob's current size is the offset of the file about to be appended, so the slot must
        // be filled before the insert. The blob follows file order, the slots hash order: files of
        // 300 and 120 compressed bytes with slots 1 and 0 give slots[1] offset 0 and slots[0]
        // offset 300.
        image.slots[hash->slot_of_key[i]] = PackedSlot{files[i].path, image.blob.size(), bytes.size()};
        image.blob.insert(image.blob.end(), bytes.begin(), bytes.end());
        image.plain_bytes += files[i].bytes.size();
    }
    return image;
}

Result<void> write_sources(const PackedImage& image, const fs::path& out_dir, const std::string& name) {
    // The name becomes part of a symbol, a C++ variable and three file names, so it must be a
    // valid identifier.
    const std::string blob_symbol = "varnholt_packed_" + name + "_blob";
    // Absolute, because the assembler would otherwise resolve the .incbin path against its own
    // working directory or include paths, not against this folder.
    const fs::path blob_file = fs::absolute(out_dir / (name + ".bin"));

    std::ostringstream assembler;
    // The symbol is global so that the C++ table can link to it, and hidden so that a shared
    // library does not export it. The closing .note.GNU-stack section declares that this object
    // needs no executable stack.
    assembler << "# Generated by pack_assets: the compressed assets, linked in as read-only data.\n"
              << "    .section .rodata." << blob_symbol << ",\"a\",@progbits\n"
              << "    .balign 16\n"
              << "    .globl " << blob_symbol << "\n"
              << "    .hidden " << blob_symbol << "\n"
              << "    .type " << blob_symbol << ", @object\n"
              << blob_symbol << ":\n"
              << "    .incbin " << assembler_string(blob_file) << "\n"
              << "    .size " << blob_symbol << ", . - " << blob_symbol << "\n"
              << "    .section .note.GNU-stack,\"\",@progbits\n";

    std::ostringstream table;
    // The blob is declared extern "C" so that its name stays unmangled and matches the assembler
    // label.
    table << "// Generated by pack_assets: where each compressed asset lies in the blob.\n"
          << "#include \"app_context/packed_assets.h\"\n\n"
          << "#include <array>\n#include <cstdint>\n\n"
          << "extern \"C\" const std::uint8_t " << blob_symbol << "[];\n\n"
          << "namespace varnholt::app_context::packed {\n\nnamespace {\n\n"
          << "constexpr std::array<PackedEntry, " << image.slots.size() << "> slots{{\n";
    for (const PackedSlot& slot : image.slots)
        table << "    {" << cpp_literal(slot.path) << ", " << slot.offset << ", " << slot.size << "},\n";
    table << "}};\n\n"
          << "constexpr std::array<std::uint32_t, " << image.displacements.size() << "> displacements{";
    for (std::size_t i = 0; i < image.displacements.size(); ++i)
        table << (i % 16 == 0 ? "\n    " : " ") << image.displacements[i] << ",";
    // The extern declaration comes first because a const variable at namespace scope would
    // otherwise be local to its file. The "u" suffix lets the seed use the full unsigned 64-bit
    // range.
    table << "\n};\n\n} // namespace\n\n"
          << "extern const PackedAssets " << name << ";\n"
          << "constinit const PackedAssets " << name << "{std::span<const std::uint8_t>(" << blob_symbol
          << ", " << image.blob.size() << "), slots, displacements, " << image.seed << "u};\n\n"
          << "} // namespace varnholt::app_context::packed\n";

    std::error_code error;
    fs::create_directories(out_dir, error);
    if (error)
        return fail("The folder \"" + out_dir.string() + "\" cannot be created: " + error.message() + ".");
    // Both texts need named strings: the outputs hold only views, which would dangle if they were
    // taken from the temporaries that str() returns.
    const std::string assembler_text = assembler.str();
    const std::string table_text = table.str();
    const std::array<std::pair<fs::path, std::string_view>, 3> outputs{{
        {blob_file, {reinterpret_cast<const char*>(image.blob.data()), image.blob.size()}},
        {out_dir / (name + ".S"), assembler_text},
        {out_dir / (name + ".cpp"), table_text},
    }};
    // Stops at the first failure; files written before it stay in the folder.
    for (const auto& [file, bytes] : outputs)
        if (Result<void> written = write_file(file, bytes); !written)
            return written;
    return {};
}

} // namespace varnholt::asset_packer
