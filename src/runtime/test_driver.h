#pragma once
// The test build's driver: newline-delimited JSON over a Unix socket whose path is in VARNHOLT_TEST_DRIVER,
// through which tests look at and work the windows as a user would. Only varnholt-new-client-test has it;
// the client itself never reads that variable.
//
// Request {id, op, ...} → response {id, ok: true, value} or {id, ok: false, error}. Ops:
//   "windows"                    [{label, uri, x, y, width, height, outerWidth, outerHeight, visible}]
//   "eval" {label, script}       the JSON value of `script` run as the body of an async function
//   "close" {label}              closes the window as its close button does
//   "resize" {label, width, height}   asks for that inner size (the window's limits still hold)
//   "snapshot" {label, path}     writes a PNG of the web view to `path`
//   "contextMenu" {label}        the entries of the next context menu the view shows (after the client's own
//                                handling), as WebKit's action nicks and "separator"; that menu is not shown
//   "timing"                     {firstPageLoadMs}: process start to the main view's first finished load

#include "lib/result.h"

#include <memory>

namespace varnholt {

class Runtime;

class TestDriver {
    struct Key {
        explicit Key() = default;
    };

  public:
    struct Impl;
    /// Use start(); the key keeps construction inside the class.
    TestDriver(Key, std::unique_ptr<Impl> impl);

    /// Listens on the socket named by VARNHOLT_TEST_DRIVER; nothing (and no driver) when it is not set.
    static Result<std::unique_ptr<TestDriver>> start(Runtime& runtime);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace varnholt
