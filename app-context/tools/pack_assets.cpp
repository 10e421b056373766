// pack_assets <web build folder> <output folder> <table name> [--quick]
// Packs the web build into the executable's asset table; fails the build on a file it does not expect.
// --quick compresses less for a build that never ships.

#include "asset_packer.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

int run(int argc, char** argv) {
    const bool quick = argc == 5 && std::string_view(argv[4]) == "--quick";
    if (argc != 4 && !quick) {
        std::fprintf(stderr,
                     "usage: pack_assets <web build folder> <output folder> <table name> [--quick]\n");
        return 2;
    }
    using namespace varnholt::asset_packer;
    auto files = collect_assets(argv[1]);
    if (!files) {
        std::fprintf(stderr, "pack_assets: %s\n", files.error().c_str());
        return 1;
    }
    auto packed = pack(*files, quick ? Compression::quick : Compression::smallest);
    if (!packed) {
        std::fprintf(stderr, "pack_assets: %s\n", packed.error().c_str());
        return 1;
    }
    if (auto written = write_sources(*packed, argv[2], argv[3]); !written) {
        std::fprintf(stderr, "pack_assets: %s\n", written.error().c_str());
        return 1;
    }
    std::printf("packed %zu assets: %zu bytes compressed from %zu\n", packed->slots.size(),
                packed->blob.size(), packed->plain_bytes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pack_assets: %s\n", error.what());
        return 1;
    }
}
