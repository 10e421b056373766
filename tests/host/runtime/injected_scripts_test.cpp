// The scripts embedded in the executable are the files of src/runtime/inject/, byte for byte and in name
// order: the page policy lists their hashes, so any difference would get them blocked.

#include "runtime/injected_scripts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace varnholt {
namespace {

TEST(InjectedScripts, AreTheInjectFilesByteForByte) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VARNHOLT_INJECT_DIR)) {
        files.push_back(entry.path());
    }
    std::ranges::sort(files);
    const auto embedded = injected_scripts();
    ASSERT_EQ(embedded.size(), files.size());
    ASSERT_FALSE(files.empty());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(embedded[i].name, files[i].filename().string());
        EXPECT_EQ(embedded[i].source, text.str()) << files[i];
        // WebKit takes the script as a C string: the NUL after the bytes must be there.
        EXPECT_EQ(embedded[i].source.data()[embedded[i].source.size()], '\0');
    }
}

} // namespace
} // namespace varnholt
