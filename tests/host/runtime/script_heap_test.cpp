#include "runtime/script_heap.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <jsc/jsc.h>

namespace varnholt {
namespace {

/// Exits 0 when this process's JavaScriptCore took every setting: an option it does not know by the name
/// given, or a value it could not read, is passed over without a word.
[[noreturn]] void exit_with_what_the_engine_took() {
    collect_script_garbage_early();
    guint threshold = 0;
    guint least = 0;
    gdouble small = 0;
    gdouble medium = 0;
    guint markers = 0;
    const bool known = jsc_options_get_uint("aggressiveHeapThresholdInMB", &threshold) &&
                       jsc_options_get_uint("largeHeapSize", &least) &&
                       jsc_options_get_double("smallHeapGrowthFactor", &small) &&
                       jsc_options_get_double("mediumHeapGrowthFactor", &medium) &&
                       jsc_options_get_uint("numberOfGCMarkers", &markers);
    std::exit(known && threshold == 4194304U && least == 8U * 1024U * 1024U && small == 1.3 &&
                      medium == 1.3 && markers == 2
                  ? 0
                  : 1);
}

TEST(ScriptHeap, TheEngineTakesTheSettingsAsItStarts) {
    // The engine reads its settings once, as it starts: a process of its own, started afresh, so that no
    // other test has started it first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exit_with_what_the_engine_took(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace varnholt
