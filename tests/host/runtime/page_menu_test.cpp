/*
 * Passes menus through restrict_page_menu and compares what is left with a table of expected
 * results. menu_of turns a list of actions into a WebKit menu and actions_of turns the menu back
 * into such a list, so both sides of a case are plain vectors. Both helpers use the same marker
 * for separators, which makes their number and place part of the comparison.
 */
#include "runtime/page_menu.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnholt {
namespace {

// NO_ACTION stands for a separator in the tables below.
constexpr WebKitContextMenuAction separator = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;

/// A menu built as WebKit builds its default ones: stock items and separators.
WebKitContextMenu* menu_of(const std::vector<WebKitContextMenuAction>& actions) {
    // The caller owns the returned menu and has to release it with g_object_unref; the appended
    // items belong to the menu and go with it.
    WebKitContextMenu* menu = webkit_context_menu_new();
    for (const WebKitContextMenuAction action : actions) {
        webkit_context_menu_append(menu, action == separator
                                             ? webkit_context_menu_item_new_separator()
                                             : webkit_context_menu_item_new_from_stock_action(action));
    }
    return menu;
}

std::vector<WebKitContextMenuAction> actions_of(WebKitContextMenu* menu) {
    std::vector<WebKitContextMenuAction> actions;
    // The list stays the menu's property, so it is walked here but not freed.
    for (GList* node = webkit_context_menu_get_items(menu); node != nullptr; node = node->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(node->data);
        actions.push_back(webkit_context_menu_item_is_separator(item)
                              ? separator
                              : webkit_context_menu_item_get_stock_action(item));
    }
    return actions;
}

TEST(PageMenu, KeepsOnlyEditingEntriesAndTheSeparatorsBetweenThem) {
    // The order counts in both lists, and an empty `shown` means that nothing of the menu may
    // remain.
    struct Case {
        const char* name;
        std::vector<WebKitContextMenuAction> offered, shown;
    };
    // The last case shows the rule for separators: the two at the start go, removing Reload leaves
    // two in a row that become one, and the one at the end goes, so eight items shrink to Copy,
    // separator, Select All. In the link case the separator goes too, because Reload was all that
    // followed it.
    const Case cases[] = {
        {"game text without a selection",
         {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
          WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD, separator,
          WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
         {}},
        {"selected game text",
         {WEBKIT_CONTEXT_MENU_ACTION_COPY, separator, WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
         {WEBKIT_CONTEXT_MENU_ACTION_COPY}},
        {"a text field with a misspelt word",
         {WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
          WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
          separator,
          WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
          WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
          separator,
          WEBKIT_CONTEXT_MENU_ACTION_CUT,
          WEBKIT_CONTEXT_MENU_ACTION_COPY,
          WEBKIT_CONTEXT_MENU_ACTION_PASTE,
          WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
          WEBKIT_CONTEXT_MENU_ACTION_DELETE,
          separator,
          WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
          separator,
          WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI,
          separator,
          WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS,
          WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
          separator,
          WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
         {WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, separator,
          WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING, WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING, separator,
          WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY, WEBKIT_CONTEXT_MENU_ACTION_PASTE,
          WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, WEBKIT_CONTEXT_MENU_ACTION_DELETE, separator,
          WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
        {"a link",
         {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
          WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD,
          separator, WEBKIT_CONTEXT_MENU_ACTION_RELOAD},
         {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD}},
        {"an image and media",
         {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
          WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK, WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PLAY,
          WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN},
         {}},
        {"separators at the ends and in runs",
         {separator, separator, WEBKIT_CONTEXT_MENU_ACTION_COPY, separator, WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
          separator, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, separator},
         {WEBKIT_CONTEXT_MENU_ACTION_COPY, separator, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebKitContextMenu* menu = menu_of(c.offered);
        // The menu is changed in place, so the same pointer is read back afterwards.
        restrict_page_menu(menu);
        // EXPECT rather than ASSERT, so that a mismatch still reaches the unref below and the
        // remaining cases run.
        EXPECT_EQ(actions_of(menu), c.shown);
        g_object_unref(menu);
    }
}

} // namespace
} // namespace varnholt
