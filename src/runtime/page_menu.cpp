#include "runtime/page_menu.h"

#include <vector>

namespace varnholt {

bool keeps_menu_action(WebKitContextMenuAction action) {
    switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT:
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR:
        return true;
    default:
        // Everything else, including what later WebKit versions add, goes: an allow-list cannot let a new
        // navigation or developer entry through.
        return false;
    }
}

void restrict_page_menu(WebKitContextMenu* menu) {
    std::vector<WebKitContextMenuItem*> items;
    for (GList* node = webkit_context_menu_get_items(menu); node != nullptr; node = node->next) {
        items.push_back(static_cast<WebKitContextMenuItem*>(node->data));
    }
    std::vector<bool> kept(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        kept[i] = !webkit_context_menu_item_is_separator(items[i]) &&
                  keeps_menu_action(webkit_context_menu_item_get_stock_action(items[i]));
    }
    // A separator stays only between two kept entries, and only one of a run of separators.
    bool entry_before = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!webkit_context_menu_item_is_separator(items[i])) {
            entry_before = entry_before || kept[i];
            continue;
        }
        bool entry_after = false;
        for (std::size_t j = i + 1; j < items.size() && !entry_after; ++j) {
            entry_after = kept[j] && !webkit_context_menu_item_is_separator(items[j]);
        }
        kept[i] = entry_before && entry_after;
        if (kept[i]) {
            entry_before = false;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!kept[i]) {
            webkit_context_menu_remove(menu, items[i]);
        }
    }
}

void restrict_page_menus(WebKitWebView* view) {
    const auto on_context_menu = [](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                    gpointer) -> gboolean {
        restrict_page_menu(menu);
        // FALSE: WebKit goes on to show what is left (nothing when the menu is empty), and later handlers
        // see the restricted menu.
        return FALSE;
    };
    g_signal_connect(view, "context-menu", G_CALLBACK(+on_context_menu), nullptr);
}

} // namespace varnholt
