// When the caret rests and blinks again: the desktop's settings decide whether it ever rests, input and
// the timeout switch GTK's blink time only when the caret's state changes, and a screen reader the desktop
// reports keeps it blinking.

#include "runtime/steady_caret.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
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

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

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

// A screen reader known to run keeps the caret blinking; one known not to run, or a desktop that cannot
// say (no accessibility bus), lets it rest as the settings allow.
struct ReaderCase {
    const char* name;
    CaretBlinkSettings desktop;
    ScreenReader reader;
    bool rests;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class CaretRestReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(CaretRestReader, RestsAfterTheTimeoutOnlyWithoutAKnownReader) {
    const ReaderCase& c = GetParam();
    CaretRest rest(c.desktop);
    EXPECT_EQ(rest.on_screen_reader(c.reader), std::nullopt) << c.name << ": nothing rests yet";
    EXPECT_EQ(rest.on_input(), std::nullopt) << c.name;
    EXPECT_EQ(rest.on_timeout(), c.rests ? std::optional<int>(longest) : std::nullopt) << c.name;
    EXPECT_EQ(rest.resting(), c.rests) << c.name;
    EXPECT_EQ(rest.on_input(), c.rests ? std::optional<int>(c.desktop.blink_time_ms) : std::nullopt)
        << c.name;
    EXPECT_FALSE(rest.resting()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    ReadersAndDesktops, CaretRestReader,
    testing::Values(ReaderCase{"default, no reader", {true, 1200, 10}, ScreenReader::Off, true},
                    ReaderCase{"default, reader", {true, 1200, 10}, ScreenReader::On, false},
                    ReaderCase{"default, bus silent", {true, 1200, 10}, ScreenReader::Unknown, true},
                    ReaderCase{"short timeout, no reader", {true, 500, 1}, ScreenReader::Off, true},
                    ReaderCase{"short timeout, reader", {true, 500, 1}, ScreenReader::On, false},
                    ReaderCase{"blink off, no reader", {false, 1200, 10}, ScreenReader::Off, false},
                    ReaderCase{"blink off, reader", {false, 1200, 10}, ScreenReader::On, false},
                    ReaderCase{"no timeout, bus silent", {true, 1200, 0}, ScreenReader::Unknown, false},
                    ReaderCase{"already steady, reader", {true, longest, 10}, ScreenReader::On, false}));

// One event and what it sets: a key, the timeout, or the desktop reporting a reader's state.
enum class Event { Key, Timeout, ReaderOn, ReaderOff, ReaderUnknown };

struct ReaderStep {
    Event event;
    std::optional<int> sets;
    bool resting_after;
};

std::optional<int> happen(CaretRest& rest, Event event) {
    switch (event) {
    case Event::Key:
        return rest.on_input();
    case Event::Timeout:
        return rest.on_timeout();
    case Event::ReaderOn:
        return rest.on_screen_reader(ScreenReader::On);
    case Event::ReaderOff:
        return rest.on_screen_reader(ScreenReader::Off);
    case Event::ReaderUnknown:
        return rest.on_screen_reader(ScreenReader::Unknown);
    }
    return std::nullopt;
}

TEST(CaretRest, FollowsTheReaderWhileTheClientRuns) {
    CaretRest rest({true, 600, 5});
    const std::vector<ReaderStep> steps{
        {Event::Timeout, longest, true},            // no answer yet: it rests as without a reader
        {Event::ReaderOn, 600, false},              // a reader starts: the desktop's pace at once
        {Event::Key, std::nullopt, false},          // a key finds it blinking already
        {Event::Timeout, std::nullopt, false},      // and the timeout leaves it blinking
        {Event::ReaderOn, std::nullopt, false},     // the same news again changes nothing
        {Event::ReaderOff, std::nullopt, false},    // the reader stops; nothing to change until the timeout
        {Event::Timeout, longest, true},            // which rests it again
        {Event::ReaderOff, std::nullopt, true},     // news of no reader leaves it resting
        {Event::ReaderUnknown, std::nullopt, true}, // as does the accessibility bus going away
        {Event::Key, 600, false},                   // a key brings the pace back
        {Event::ReaderUnknown, std::nullopt, false},
        {Event::Timeout, longest, true}, // a silent bus means no reader
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ReaderStep& step = steps[i];
        EXPECT_EQ(happen(rest, step.event), step.sets) << "step " << i;
        EXPECT_EQ(rest.resting(), step.resting_after) << "step " << i;
    }
}

// The launcher's property as the bus hands it over: only a boolean says anything.
struct PropertyCase {
    const char* name;
    GVariant* value; // floating, sunk by the test; null when the property is missing
    ScreenReader reader;
};

TEST(ScreenReaderProperty, OnlyABooleanTellsTheReadersState) {
    const std::vector<PropertyCase> cases{
        {"true", g_variant_new_boolean(TRUE), ScreenReader::On},
        {"false", g_variant_new_boolean(FALSE), ScreenReader::Off},
        {"missing", nullptr, ScreenReader::Unknown},
        {"a string", g_variant_new_string("true"), ScreenReader::Unknown},
        {"a number", g_variant_new_int32(1), ScreenReader::Unknown},
        {"a boxed boolean", g_variant_new_variant(g_variant_new_boolean(TRUE)), ScreenReader::Unknown},
    };
    for (const PropertyCase& c : cases) {
        if (c.value != nullptr) {
            g_variant_ref_sink(c.value);
        }
        EXPECT_EQ(screen_reader_from(c.value), c.reader) << c.name;
        if (c.value != nullptr) {
            g_variant_unref(c.value);
        }
    }
}

} // namespace
} // namespace varnholt
