/*
 * Sets variables in this test process's own environment and looks for them in what
 * environment_for_programs returns, as whole NAME=value entries. The tests share that one
 * environment, so each works with variable names of its own.
 */
#include "runtime/host_environment.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnholt {
namespace {

bool passed_on(const std::string& entry) {
    const ProgramEnvironment environment = environment_for_programs();
    return std::ranges::find(environment.entries(), entry) != environment.entries().end();
}

std::string value_of(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

TEST(HostEnvironment, AVariableTheHostSetsIsItsOwnAndNeverPassedOn) {
    set_for_host_only("VARNHOLT_HOST_ONLY_A", "1");
    EXPECT_EQ(value_of("VARNHOLT_HOST_ONLY_A"), "1");
    EXPECT_FALSE(passed_on("VARNHOLT_HOST_ONLY_A=1"));
}

TEST(HostEnvironment, AVariableAlreadySetKeepsItsValueAndIsPassedOn) {
    ::setenv("VARNHOLT_HOST_ONLY_B", "user", 1);
    // The name is already set, so the call must neither change the value nor mark the variable as
    // the host's.
    set_for_host_only("VARNHOLT_HOST_ONLY_B", "host");
    EXPECT_EQ(value_of("VARNHOLT_HOST_ONLY_B"), "user");
    EXPECT_TRUE(passed_on("VARNHOLT_HOST_ONLY_B=user"));
    ::unsetenv("VARNHOLT_HOST_ONLY_B");
}

TEST(HostEnvironment, EverythingElseIsPassedOnAsItStands) {
    ::setenv("VARNHOLT_HOST_ONLY_C", "a=b", 1);
    // This name is the beginning of VARNHOLT_HOST_ONLY_C, so a filter that matched by prefix would
    // drop that one too.
    set_for_host_only("VARNHOLT_HOST_ONLY", "1");
    EXPECT_TRUE(passed_on("VARNHOLT_HOST_ONLY_C=a=b"));
    EXPECT_TRUE(passed_on("PATH=" + value_of("PATH")));
    EXPECT_FALSE(passed_on("VARNHOLT_HOST_ONLY=1"));
    ::unsetenv("VARNHOLT_HOST_ONLY_C");
}

} // namespace
} // namespace varnholt
