/*
 * Checks that arguments reach a program unexpanded, with "$HOME" and ";" kept as text, and that a
 * program that cannot be started gives no value.
 */
#include "Veltor.Game/Support/Files/FixedCommand.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace FixedCommandTests {

TEST(FixedCommandTest, RunsAProgramWithoutAShellAndGivesItsOutput) {
    EXPECT_EQ(RunFixedCommand({"/bin/echo", "one $HOME; two"}), "one $HOME; two\n");
    EXPECT_EQ(RunFixedCommand({"echo", "found in PATH"}), "found in PATH\n");
    EXPECT_EQ(RunFixedCommand({"/nonexistent/program"}), std::nullopt);
}

} // namespace FixedCommandTests
} // namespace Veltor
