#include "runtime/script_heap.h"

#include "runtime/host_environment.h"

namespace varnholt {

void collect_script_garbage_early() {
    // A flood of game text has the page allocate about a kilobyte for every line it parses, nearly all of it
    // garbage a frame later, while what lives on (the packed scrollback) grows by little more than the text.
    // On a computer of 16 GB or more JavaScriptCore sizes its heap "aggressively": it lets the heap triple
    // over what the last collection kept, allocates at least 32 MB between collections and holds them back
    // while they come often. A 200,000-line flood so swelled the web process by 150 MB, given back only once
    // the flood was over. Growing by 30% (the engine's own factor for its largest heaps) to 8 MB at the least
    // keeps the swell near what the scrollback holds; the scrollback is a few large strings and number
    // arrays, so a collection has little to trace and takes a few milliseconds. The threshold makes no
    // computer count as large, so every one sizes alike. Measured: 4 MB at the least gave more, not less.
    set_for_host_only("JSC_aggressiveHeapThresholdInMB", "4194304");
    set_for_host_only("JSC_largeHeapSize", "8388608");
    set_for_host_only("JSC_smallHeapGrowthFactor", "1.3");
    set_for_host_only("JSC_mediumHeapGrowthFactor", "1.3");
    // The collector marks with a helper thread for each processor. A page's heap is tens of megabytes, a few
    // large strings and arrays among small objects, and eight threads dividing that spent more time handing
    // work around than marking: a flood's collections took 0.45 s of their CPU, two threads' 0.13 s, and
    // the flood ended sooner.
    set_for_host_only("JSC_numberOfGCMarkers", "2");
}

} // namespace varnholt
