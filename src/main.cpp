/*
 * Program entry: hands over to varnholt::run, then exits with status 0.
 */
#include "lib/run.h"

int main() {
    varnholt::run();
}
