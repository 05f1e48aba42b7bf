#pragma once

// The program as an unattended tester starts a scenario run: the scenario
// package that scripts/make-scenario-content.py makes in a folder of the
// test's own, and the program watching a local match of it off screen,
// playing through SDL's dummy audio, with the run's variables set. The tests run under the window tests' label, which sets
// their enabling variable; ctest does not discover them, and run by hand
// without the variable they skip.

#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Process/ProgramProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {

class ScenarioProgramTest : public ::testing::Test {
public:
    // The variable that must read "on", and the CTest name that sets it.
    ScenarioProgramTest(std::string enableVariable, std::string labelledTest);

    // Skips unless enabled; makes the package.
    void SetUp() override;

    std::filesystem::path Folder() const { return directory_.Path(); }
    std::filesystem::path Package() const { return directory_.Path() / "bundle" / "scenario"; }
    std::filesystem::path Home() const { return directory_.Path() / "home"; }
    // The folder of a run of the area (Impacts, Flights) under the program's
    // documents.
    std::filesystem::path RunFolder(std::string_view area, std::string_view runName) const;

    // The program on the package playing the match the package's set-up
    // file seats, watched that many times faster than game speed. The
    // test's own display, audio, home and scenario variables, and any of the
    // given variables' names, are not passed on.
    ::Veltor::Testing::ProgramRun RunProgram(std::string_view setupFile, const std::vector<std::string>& variables,
                                             int32_t speed = 1) const;

private:
    std::string enableVariable_;
    std::string labelledTest_;
    ::Veltor::Testing::TempDirectory directory_;
};

} // namespace Veltor::iOS
