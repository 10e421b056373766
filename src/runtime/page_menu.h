#pragma once
// The pages' context menu. WebKit's default menu offers navigation (Back, Forward, Stop, Reload), developer
// tools and, in text fields, emoji and Unicode control-character insertion; one Reload would drop every live
// character and all scrollback without a question. Every view keeps only the editing entries.

#include "runtime/webkit_compat.h"

namespace varnholt {

/// Whether an entry of WebKit's default menu stays: copying, cutting, pasting, deleting, selecting all, and
/// the spelling suggestions with their ignore and learn entries.
bool keeps_menu_action(WebKitContextMenuAction action);

/// Removes every entry of `menu` that is not kept, then the separators that no longer stand between two
/// entries. A menu left empty is not shown at all.
void restrict_page_menu(WebKitContextMenu* menu);

/// Restricts every context menu `view` shows.
void restrict_page_menus(WebKitWebView* view);

} // namespace varnholt
