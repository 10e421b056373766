#include "runtime/steady_caret.h"

#include <gtk/gtk.h>

namespace varnholt {

void keep_caret_steady() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return;
    }
    gboolean blinks = TRUE;
    g_object_get(settings, "gtk-cursor-blink", &blinks, nullptr);
    if (!blinks) {
        g_object_set(settings, "gtk-cursor-blink-time", G_MAXINT, "gtk-cursor-blink", TRUE, nullptr);
    }
}

} // namespace varnholt
