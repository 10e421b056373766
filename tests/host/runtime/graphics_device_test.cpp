#include "runtime/graphics_device.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

/// A fresh folder of its own under the system's temporary folder, removed at the end.
class DeviceFolder {
  public:
    explicit DeviceFolder(std::initializer_list<const char*> entries)
        : path_(fs::temp_directory_path() /
                ("varnholt-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const char* entry : entries) {
            std::ofstream(path_ / entry).put('\n');
        }
    }
    ~DeviceFolder() { fs::remove_all(path_); }
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

TEST(GraphicsDevice, ARenderNodeIsAGraphicsProcessor) {
    const DeviceFolder folder({"card0", "renderD128"});
    EXPECT_TRUE(has_graphics_device(folder.path()));
}

TEST(GraphicsDevice, ADisplayCardWithoutARenderNodeIsNot) {
    // A display controller alone (a virtual machine's framebuffer) has no GL of its own.
    const DeviceFolder folder({"card0", "by-path"});
    EXPECT_FALSE(has_graphics_device(folder.path()));
}

TEST(GraphicsDevice, AnEmptyOrMissingFolderMeansNone) {
    const DeviceFolder folder({});
    EXPECT_FALSE(has_graphics_device(folder.path()));
    EXPECT_FALSE(has_graphics_device(folder.path() / "absent"));
}

} // namespace
} // namespace varnholt
