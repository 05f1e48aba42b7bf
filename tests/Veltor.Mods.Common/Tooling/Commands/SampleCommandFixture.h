#pragma once

// A utility command test over a copy of the sample package in a temporary
// directory: the lines the command writes are kept, maps can be added as
// edited copies of the duel map, and the current directory (where several
// commands write their files) is a fresh folder of the test's for its
// length.

#include "../SampleContentCopy.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

class SampleCommandFixture : public ::testing::Test {
protected:
    SampleCommandFixture() {
        std::filesystem::create_directories(Package());
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample", Package(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(WorkDirectory());
        oldDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(WorkDirectory());
    }
    ~SampleCommandFixture() override { std::filesystem::current_path(oldDirectory_); }

    std::filesystem::path Package() const { return temp_ / "packages" / "sample"; }
    std::filesystem::path WorkDirectory() const { return temp_ / "work"; }

    // Opens the package (once) and sends the command's lines to Lines().
    UtilityContext& Utility(void (*registerTypes)(TypeRegistry&) = nullptr) {
        if (sample_.utility == nullptr) {
            sample_.Open(temp_ / "packages", "sample", registerTypes);
            sample_.utility->SetLineSink([this](std::string_view line) { lines_.emplace_back(line); });
        }
        return *sample_.utility;
    }
    ContentContext& Content() { return Utility().Content(); }

    int RunCommand(UtilityCommand& command, std::vector<std::string> arguments) {
        UtilityContext& utility = Utility();
        EXPECT_TRUE(command.ValidateArguments(arguments));
        return command.Run(utility, arguments);
    }

    // A copy of the duel map at the path, with each (old, new) text
    // replaced once in its description.
    std::filesystem::path CopyDuelMap(const std::filesystem::path& target,
                                      std::span<const std::pair<std::string, std::string>> edits = {}) {
        std::filesystem::create_directories(target);
        std::filesystem::copy(Package() / "maps" / "duel", target, std::filesystem::copy_options::recursive);
        std::string text = ::Veltor::Testing::ReadFileText(target / "map.txt");
        for (const auto& [from, to] : edits) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        ::Veltor::Testing::WriteFileText(target / "map.txt", text);
        return target;
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }

    ::Veltor::Testing::TempDirectory temp_;
    SampleContentCopy sample_;

private:
    std::vector<std::string> lines_;
    std::filesystem::path oldDirectory_;
};

} // namespace Veltor::Common::Testing
