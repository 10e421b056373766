// Prints what serving the interface costs: the median time to serve the script bundle (lookup and a fresh
// brotli decompression) and the size of the compressed table in the executable.

#include "app_context/context.h"
#include "app_context/packed_assets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int warm_up_runs = 3;
constexpr int measured_runs = 41;

} // namespace

int main() {
    using varnholt::app_context::AssetTable;
    const auto paths = AssetTable::paths();
    const auto bundle = std::ranges::find_if(
        paths, [](std::string_view p) { return p.starts_with("/assets/index-") && p.ends_with(".js"); });
    if (bundle == paths.end()) {
        std::fprintf(stderr, "The asset table holds no script bundle.\n");
        return 1;
    }
    std::vector<double> micros;
    for (int run = 0; run < warm_up_runs + measured_runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto reply = AssetTable::serve(*bundle);
        const auto stop = std::chrono::steady_clock::now();
        if (reply.status != 200 || reply.path != *bundle) {
            std::fprintf(stderr, "The script bundle %s was not served.\n", std::string(*bundle).c_str());
            return 1;
        }
        if (run >= warm_up_runs)
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    std::ranges::nth_element(micros, micros.begin() + measured_runs / 2);
    std::printf("asset_serve_bundle_us: %.0f us\n", micros[measured_runs / 2]);
    std::printf("asset_table_bytes: %zu bytes\n", varnholt::app_context::packed::embedded_assets.blob.size());
    return 0;
}
