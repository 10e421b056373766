// The framework commands the client's windows may call.

#include "app_context/context.h"

#include <gtest/gtest.h>
#include <map>

namespace varnholt::app_context {
namespace {

// Checks the allow list as a table of exact command strings and as a rule on window labels. The
// first test walks the list itself, counting the commands by family and asking grants() about
// each. The second puts fixed strings to grants(), wanted ones as well as real-looking or misspelt
// ones, and the third does the same for covers_label(). The tests share no state, so a deliberate
// change to the list means changing the counts here and, where a named command is touched, the
// lists in the second test.
TEST(AllowList, Holds105CommandsInTenFamilies) {
    std::map<std::string, int> per_family;
    for (std::string_view command : AllowList::commands()) {
        ASSERT_TRUE(command.starts_with("plugin:")) << command;
        const std::size_t bar = command.find('|');
        ASSERT_NE(bar, std::string_view::npos) << command;
        // "plugin:" is 7 characters long, so for "plugin:event|listen" the bar is at 12 and
        // substr(7, 5) gives "event". A command listed twice is counted twice and breaks its
        // family's number.
        ++per_family[std::string(command.substr(7, bar - 7))];
        EXPECT_TRUE(AllowList::grants(command)) << command;
    }
    // Comparing whole maps also fails on a family that is new or has gone, not only on a changed
    // count.
    EXPECT_EQ(per_family, (std::map<std::string, int>{{"app", 8},
                                                      {"event", 4},
                                                      {"image", 5},
                                                      {"menu", 22},
                                                      {"path", 8},
                                                      {"resources", 1},
                                                      {"tray", 12},
                                                      {"webview", 5},
                                                      {"window-state", 3},
                                                      {"window", 37}}));
    EXPECT_EQ(AllowList::commands().size(), 105u);
}

TEST(AllowList, GrantsWhatPopOutsNeedAndNothingElse) {
    for (std::string_view command :
         {"plugin:event|listen", "plugin:event|unlisten", "plugin:webview|create_webview_window",
          "plugin:window|get_all_windows", "plugin:webview|get_all_webviews",
          "plugin:window|available_monitors", "plugin:window|outer_position", "plugin:window|outer_size",
          "plugin:window|inner_size", "plugin:window|set_position", "plugin:window|set_size",
          "plugin:window|show", "plugin:window|unminimize", "plugin:window|set_focus",
          "plugin:window|set_always_on_top", "plugin:window|set_title", "plugin:window|close",
          "plugin:app|version", "plugin:window-state|restore_state"})
        EXPECT_TRUE(AllowList::grants(command)) << command;
    // The first entries are well-formed commands that are simply not on the list. The later ones
    // are near misses: a trailing space, a capital letter, an empty half on either side of the bar
    // and a missing prefix. They hold grants() to a match of the whole string, case included.
    for (std::string_view command : {"plugin:window|minimize",
                                     "plugin:window|maximize",
                                     "plugin:window|hide",
                                     "plugin:window|set_resizable",
                                     "plugin:window|set_fullscreen",
                                     "plugin:window|start_dragging",
                                     "plugin:webview|create_webview",
                                     "plugin:webview|print",
                                     "plugin:webview|set_webview_zoom",
                                     "plugin:app|hide",
                                     "plugin:app|show",
                                     "plugin:app|exit",
                                     "plugin:app|theme",
                                     "plugin:updater|check",
                                     "net_send",
                                     "plugin:window|set_focus ",
                                     "plugin:Window|set_focus",
                                     "plugin:window|",
                                     "plugin:|set_focus",
                                     "window|set_focus",
                                     ""})
        EXPECT_FALSE(AllowList::grants(command)) << '"' << command << '"';
}

// "main" has to match exactly, while "pop-" is a prefix that anything may follow, even nothing.
// That is why "pop-" passes and "pop", which lacks the dash, does not.
TEST(AllowList, CoversMainAndPopOutWindowsOnly) {
    for (std::string_view label : {"main", "pop-", "pop-map", "pop-group-chat", "pop-main"})
        EXPECT_TRUE(AllowList::covers_label(label)) << label;
    for (std::string_view label :
         {"mainx", "main ", "Main", "xmain", "other", "", "pop", "Pop-map", "xpop-map"})
        EXPECT_FALSE(AllowList::covers_label(label)) << '"' << label << '"';
}

} // namespace
} // namespace varnholt::app_context
