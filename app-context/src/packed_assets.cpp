/*
 * Finds, decompresses and serves files from a packed table. A path goes through find, which
 * reaches a single candidate slot, then through lookup, which checks the slot's range against the
 * blob and decompresses it. A request runs up to four candidate paths through lookup and builds
 * its reply from the first that yields bytes. Nothing is cached between calls, so each successful
 * lookup decompresses afresh.
 */
#include "app_context/packed_assets.h"

#include <algorithm>
#include <array>
#include <brotli/decode.h>
#include <memory>
#include <string>
#include <utility>

namespace varnholt::app_context {

namespace {

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

/// Decompresses into a buffer first sized to the compressed length and grown as the decoder hands over its
/// output. Taking the decoder's output rather than lending it a buffer spares zero-filling every enlarged
/// buffer, which cost more than the decoding itself. Truncated input, a broken stream and bytes after the
/// end of the stream all count as corrupt.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> compressed) {
    Decoder decoder{BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)};
    if (!decoder)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(compressed.size());
    std::size_t available_in = compressed.size();
    const std::uint8_t* next_in = compressed.data();
    for (;;) {
        // With no output space offered, the decoder keeps its output in its own buffer, to be
        // fetched below.
        std::size_t available_out = 0;
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
        // Drained before the result is examined, so that the buffer is complete when success is
        // returned. The chunk belongs to the decoder and is valid only until its next call, hence
        // the immediate copy.
        while (BrotliDecoderHasMoreOutput(decoder.get()) == BROTLI_TRUE) {
            std::size_t size = 0;
            const std::uint8_t* chunk = BrotliDecoderTakeOutput(decoder.get(), &size);
            out.insert(out.end(), chunk, chunk + size);
        }
        if (result == BROTLI_DECODER_RESULT_SUCCESS) {
            if (available_in != 0)
                return std::nullopt;
            return out;
        }
        // The whole input was handed over at the start, so a request for more input means
        // truncation and ends here just like a decoding error.
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT)
            return std::nullopt;
    }
}

constexpr std::string_view not_found_text = "This part of the client is missing from this build.\n";

} // namespace

const PackedEntry* PackedAssets::find(std::string_view path) const {
    // Both sizes are divisors below; an empty table must leave before the modulo.
    if (slots.empty() || displacements.empty())
        return nullptr;
    const std::uint32_t displacement = displacements[asset_path_hash(path, seed) % displacements.size()];
    const PackedEntry& entry = slots[asset_path_hash(path, displacement) % slots.size()];
    return entry.path == path ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> PackedAssets::lookup(std::string_view path) const {
    const PackedEntry* entry = find(path);
    // The offset is tested first so that the subtraction cannot wrap. With a 100-byte blob, offset
    // 90 and size 20 fail because only 10 bytes remain.
    if (entry == nullptr || entry->offset > blob.size() || entry->size > blob.size() - entry->offset)
        return std::nullopt;
    return decompress(blob.subspan(entry->offset, entry->size));
}

ServedAsset PackedAssets::serve(std::string_view request_path, std::string_view page_policy) const {
    // For "/guide" the candidates are "/guide", "/guide.html", "/guide/index.html" and
    // "/index.html".
    const std::array<std::string, 4> candidates{std::string(request_path),
                                                std::string(request_path) + ".html",
                                                std::string(request_path) + "/index.html", "/index.html"};
    for (const std::string& candidate : candidates) {
        std::optional<std::vector<std::uint8_t>> bytes = lookup(candidate);
        // An entry that does not decompress is treated like an absent one, so the next candidate
        // gets its turn.
        if (!bytes)
            continue;
        // The type follows the candidate, not the request: an unknown "/x.js" answered by the page
        // shell goes out as text/html with status 200 and the page policy.
        ServedAsset reply{200, candidate, std::string(content_type_of(candidate)), std::move(*bytes),
                          std::nullopt};
        if (reply.content_type == "text/html")
            reply.content_security_policy = std::string(page_policy);
        return reply;
    }
    // Without a page shell there is nothing sensible to show; an empty success would leave a blank window
    // that looks like a working page.
    return ServedAsset{404, "", "text/plain",
                       std::vector<std::uint8_t>(not_found_text.begin(), not_found_text.end()), std::nullopt};
}

std::vector<std::string_view> PackedAssets::paths() const {
    std::vector<std::string_view> result;
    result.reserve(slots.size());
    for (const PackedEntry& entry : slots)
        result.push_back(entry.path);
    // Slots lie in hash order, so the sort is what gives callers a stable listing.
    std::ranges::sort(result);
    return result;
}

std::string_view content_type_of(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> types{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".wasm", "application/wasm"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
    }};
    // The folder part is cut off first so that its dots do not count: "/v1.2/readme" has no
    // extension and gets the default type. The comparison is case-sensitive, so ".PNG" gets the
    // default too.
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string_view extension = name.substr(dot);
        for (const auto& [known, type] : types)
            if (known == extension)
                return type;
    }
    return "application/octet-stream";
}

} // namespace varnholt::app_context
