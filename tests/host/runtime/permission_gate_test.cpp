// The gate for framework commands: the grant, the sending window's label and its page all decide.

#include "runtime/permission_gate.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

constexpr const char* page = "varnholt://localhost/index.html";

struct GateCase {
    const char* command;
    const char* label;
    const char* uri;
    bool allowed;
};

class PermissionGate : public testing::TestWithParam<GateCase> {};

TEST_P(PermissionGate, DecidesFromGrantLabelAndPage) {
    const GateCase& c = GetParam();
    const Result<void> decision = check_framework_call(c.command, c.label, c.uri);
    EXPECT_EQ(decision.has_value(), c.allowed) << c.command << " from " << c.label << " at " << c.uri;
    if (!c.allowed) {
        // One sentence for every refusal, so a page learns nothing about which condition failed.
        EXPECT_EQ(decision.error(), std::string("This window is not allowed to use ") + c.command + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionGate,
    testing::Values(
        // The main window and every pop-out may use the granted commands.
        GateCase{"plugin:window|set_focus", "main", page, true},
        GateCase{"plugin:window|set_focus", "pop-chat", "varnholt://localhost/index.html#chat", true},
        GateCase{"plugin:window|set_focus", "pop-pane-s1", "varnholt://localhost/index.html#pane=s1", true},
        GateCase{"plugin:event|listen", "pop-", page, true},
        // Any other label may not, however close it comes.
        GateCase{"plugin:window|set_focus", "other", page, false},
        GateCase{"plugin:window|set_focus", "mainx", page, false},
        GateCase{"plugin:window|set_focus", "Main", page, false},
        GateCase{"plugin:window|set_focus", "popchat", page, false},
        GateCase{"plugin:window|set_focus", "", page, false},
        // A command outside the grant is refused everywhere.
        GateCase{"plugin:window|minimize", "main", page, false},
        GateCase{"plugin:window|minimize", "pop-chat", page, false},
        GateCase{"plugin:app|exit", "main", page, false},
        GateCase{"plugin:unknown|thing", "main", page, false},
        // The page must be on the application origin.
        GateCase{"plugin:window|set_focus", "main", "https://play.varnholt.net/index.html", false},
        GateCase{"plugin:window|set_focus", "main", "varnholt://localhost.evil/index.html", false},
        GateCase{"plugin:window|set_focus", "main", "varnholt://localhost:8080/index.html", false},
        GateCase{"plugin:window|set_focus", "main", "varnholt://user@localhost/index.html", false},
        GateCase{"plugin:window|set_focus", "main", "about:blank", false},
        GateCase{"plugin:window|set_focus", "main", "", false}),
    [](const testing::TestParamInfo<GateCase>& param) {
        return std::string(param.param.allowed ? "Allowed" : "Refused") + std::to_string(param.index);
    });

TEST(FrameworkCommand, IsNamedByThePluginPrefix) {
    EXPECT_TRUE(is_framework_command("plugin:window|set_focus"));
    EXPECT_FALSE(is_framework_command("net_send"));
    EXPECT_FALSE(is_framework_command("plugin_window"));
}

} // namespace
} // namespace varnholt
