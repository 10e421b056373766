// Stands in for the client in the install test: checks the feed given on its command line and installs the
// update over its own executable. On success it is replaced by the new executable and never returns here.
// Usage: update_install_probe <feed url> <public key base64> <CA file> <running version>
// Exit status: 1 the install failed, 2 the check failed, 3 no update offered, 4 wrong usage.

#include "update/update.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: update_install_probe <feed url> <public key> <CA file> <running version>\n";
        return 4;
    }
    const varnholt::UpdateSettings settings{
        .endpoint = argv[1],
        .pubkey_base64 = argv[2],
        .current_version = argv[4],
        .executable_path = "/proc/self/exe",
        .ca_file = argv[3],
    };
    varnholt::UpdateState state;
    const auto found = varnholt::update_check(state, settings);
    if (!found) {
        std::cerr << found.error() << "\n";
        return 2;
    }
    if (!*found) {
        std::cerr << "no update offered\n";
        return 3;
    }
    const auto installed = varnholt::update_install(state, settings);
    std::cerr << installed.error() << "\n";
    return 1;
}
