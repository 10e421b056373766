// The bridge's wire format and the argument rules every command shares.

#include "runtime/command_args.h"
#include "runtime/page_call.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Follows a call across the bridge: parse_page_call turns the page's JSON text into a command name
// and an argument object, the argument readers take typed values out of such an object, and
// reply_envelope wraps the answer or the error as JSON text. Failures come back as results that
// hold a full sentence. The tests compare those sentences word for word, so new wording in the
// runtime needs the same change here.
TEST(PageCall, ReadsCommandAndArguments) {
    const auto call = parse_page_call(R"({"cmd":"net_send","args":{"id":"a","bytes":[1,2]}})");
    ASSERT_TRUE(call.has_value()) << call.error();
    EXPECT_EQ(call->command, "net_send");
    EXPECT_EQ(call->args, PageJson({{"id", "a"}, {"bytes", {1, 2}}}));

    // Missing or null arguments are an empty object, as for a command that takes none.
    for (const char* text : {R"({"cmd":"net_close_all"})", R"({"cmd":"net_close_all","args":null})"}) {
        const auto bare = parse_page_call(text);
        ASSERT_TRUE(bare.has_value()) << text;
        EXPECT_EQ(bare->args, PageJson::object()) << text;
    }
}

// Text that does not parse and JSON that is not an object share one message; a missing, empty or
// non-string cmd shares the next. The message about arguments names the command, so the command
// has to be read before them.
TEST(PageCall, RefusesWhatIsNotACall) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "The host received a call it could not read."},
        {"{", "The host received a call it could not read."},
        {"[1,2]", "The host received a call it could not read."},
        {"\"net_send\"", "The host received a call it could not read."},
        {"{}", "The host received a call without a command name."},
        {R"({"cmd":""})", "The host received a call without a command name."},
        {R"({"cmd":7})", "The host received a call without a command name."},
        {R"({"cmd":"net_send","args":[1]})", "The arguments of net_send must be an object."},
        {R"({"cmd":"net_send","args":"x"})", "The arguments of net_send must be an object."},
    };
    for (const auto& c : cases) {
        const auto call = parse_page_call(c.text);
        ASSERT_FALSE(call.has_value()) << c.text;
        EXPECT_EQ(call.error(), c.error) << c.text;
    }
}

TEST(ReplyEnvelope, IsJsonTextTheScriptParses) {
    EXPECT_EQ(PageJson::parse(reply_envelope(PageJson{{"x", 1}})), PageJson({{"ok", {{"x", 1}}}}));
    // A null answer still carries the ok key, which tells it apart from a failure.
    EXPECT_EQ(PageJson::parse(reply_envelope(PageJson(nullptr))), PageJson({{"ok", nullptr}}));
    EXPECT_EQ(PageJson::parse(reply_envelope(fail("no local connection"))),
              PageJson({{"error", "no local connection"}}));
    // Text that is not UTF-8 (an operating-system message, a game's bytes) is replaced, never a failure.
    const std::string envelope = reply_envelope(fail("broken \xff text"));
    // The single byte \xff becomes the three bytes of U+FFFD. By default nlohmann's dump throws on
    // invalid UTF-8, so the replacement has to be asked for.
    EXPECT_EQ(PageJson::parse(envelope)["error"], "broken \xef\xbf\xbd text");
    // A sentence that looks like script stays a string.
    EXPECT_EQ(PageJson::parse(reply_envelope(fail("\");alert(1);//")))["error"], "\");alert(1);//");
}

TEST(ReplyEnvelope, KeepsFieldsInTheOrderTheyWereWritten) {
    const PageJson answer = {{"version", "0.3.0"}, {"current", "0.2.62"}, {"notes", nullptr}};
    // Compares the raw text because order is the point: sorted keys would put current first and
    // version last.
    EXPECT_EQ(reply_envelope(answer), R"({"ok":{"version":"0.3.0","current":"0.2.62","notes":null}})");
    // What a page emits to the others goes on as that page wrote it.
    const auto call =
        parse_page_call(R"({"cmd":"plugin:event|emit","args":{"event":"e","payload":{"z":1,"a":[2]}}})");
    ASSERT_TRUE(call.has_value()) << call.error();
    // The page wrote z before a; an object type that sorts its keys would swap them here.
    EXPECT_EQ(call->args.at("payload").dump(), R"({"z":1,"a":[2]})");
}

TEST(CommandArgs, NameTheCommandAndTheKey) {
    const PageJson args = {{"label", 5}, {"x", "left"}, {"value", "yes"}, {"big", 1e300}, {"options", 1}};
    EXPECT_EQ(string_arg("plugin:window|close", args, "label").error(),
              "The argument label of plugin:window|close must be a string.");
    EXPECT_EQ(string_arg("plugin:window|close", args, "title").error(),
              "The command plugin:window|close needs the argument title.");
    EXPECT_EQ(pixel_arg("plugin:window|set_position", args, "x").error(),
              "The argument x of plugin:window|set_position must be a number.");
    // 1e300 is a number, so the range has to be checked apart from the type; no int could hold it.
    EXPECT_EQ(pixel_arg("plugin:window|set_position", args, "big").error(),
              "The argument big of plugin:window|set_position must be a number of pixels a screen can have.");
    EXPECT_EQ(bool_arg("plugin:window|set_always_on_top", args, "value").error(),
              "The argument value of plugin:window|set_always_on_top must be true or false.");
    EXPECT_EQ(object_arg("plugin:webview|create_webview_window", args, "options").error(),
              "The argument options of plugin:webview|create_webview_window must be an object.");
    // A null counts as absent.
    EXPECT_EQ(string_arg("c", PageJson{{"label", nullptr}}, "label").error(),
              "The command c needs the argument label.");
}

TEST(CommandArgs, TakeGoodValues) {
    const PageJson args = {
        {"label", "pop-chat"}, {"x", 100.6}, {"y", -20}, {"on", true}, {"payload", nullptr}};
    EXPECT_EQ(string_arg("c", args, "label").value(), "pop-chat");
    // 100.6 rounds to the nearest pixel; cutting off the fraction would give 100.
    EXPECT_EQ(pixel_arg("c", args, "x").value(), 101);
    EXPECT_EQ(pixel_arg("c", args, "y").value(), -20);
    EXPECT_TRUE(bool_arg("c", args, "on").value());
    // There are two layers: value() opens the successful result, and the empty optional inside
    // says that width was absent.
    EXPECT_EQ(optional_pixel_arg("c", args, "width").value(), std::nullopt);
    EXPECT_EQ(optional_bool_arg("c", args, "on").value(), true);
    // Optional covers absence alone: x is present but holds 100.6, so reading it as a string is an
    // error.
    EXPECT_FALSE(optional_string_arg("c", args, "x").has_value());
    // An explicit null payload is a value; a missing one is not.
    EXPECT_TRUE(value_arg("c", args, "payload").value().get().is_null());
    EXPECT_FALSE(value_arg("c", args, "missing").has_value());
}

} // namespace
} // namespace varnholt
