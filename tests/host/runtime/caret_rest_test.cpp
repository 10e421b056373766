// When the caret rests and blinks again: the desktop's settings decide whether it ever rests, and input and
// the timeout switch GTK's blink time only when the caret's state changes.

#include "runtime/steady_caret.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace varnholt {
namespace {

constexpr int longest = CaretRest::kLongestBlink;

struct SettingsCase {
    const char* name;
    CaretBlinkSettings desktop;
    bool applies;
};

class CaretRestSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(CaretRestSettings, RestsOnlyACaretThatBlinksAndTimesOut) {
    const SettingsCase& c = GetParam();
    CaretRest rest(c.desktop);
    EXPECT_EQ(rest.applies(), c.applies) << c.name;
    // A caret that never rests never has its blink time touched, whatever happens.
    if (!c.applies) {
        EXPECT_EQ(rest.on_timeout(), std::nullopt) << c.name;
        EXPECT_EQ(rest.on_input(), std::nullopt) << c.name;
        EXPECT_FALSE(rest.resting()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, CaretRestSettings,
                         testing::Values(SettingsCase{"default", {true, 1200, 10}, true},
                                         SettingsCase{"short timeout", {true, 500, 1}, true},
                                         SettingsCase{"blink off", {false, 1200, 10}, false},
                                         SettingsCase{"already steady", {true, longest, 10}, false},
                                         SettingsCase{"no timeout", {true, 1200, 0}, false},
                                         SettingsCase{"no blink time", {true, 0, 10}, false}));

// One step of input or timeout, and the blink time it sets, if any.
struct Step {
    bool timeout;
    std::optional<int> sets;
    bool resting_after;
};

TEST(CaretRest, SwitchesTheBlinkTimeOnlyWhenTheStateChanges) {
    CaretRest rest({true, 800, 3});
    const std::vector<Step> steps{
        {false, std::nullopt, false}, // typing while it blinks changes nothing
        {true, longest, true},        // the timeout rests it
        {true, std::nullopt, true},   // a second timeout finds it resting
        {false, 800, false},          // a key brings the desktop's pace back
        {false, std::nullopt, false}, // and more keys leave it
        {true, longest, true},        // it rests again after another timeout
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::optional<int> sets = step.timeout ? rest.on_timeout() : rest.on_input();
        EXPECT_EQ(sets, step.sets) << "step " << i;
        EXPECT_EQ(rest.resting(), step.resting_after) << "step " << i;
    }
}

} // namespace
} // namespace varnholt
