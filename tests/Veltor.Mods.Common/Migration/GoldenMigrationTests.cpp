// The old mod that tests/fixtures/Migration/make_old_mod.py writes, taken
// through every migration rule by the program's migrate command (the first
// path with chaining: all 48 rules, each over the mod and its maps), and
// compared with the migrated files and the command's report committed
// beside it. VELTOR_WRITE_GOLDEN set writes them there instead.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"

#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace GoldenMigrationTests {

using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

const std::filesystem::path& FixtureFolder() {
    static const std::filesystem::path folder =
        std::filesystem::path(VELTOR_SOURCE_DIR) / "tests" / "fixtures" / "Migration";
    return folder;
}

// The files of the old mod, inside the package, and the manifest list each
// goes into (none: the map's own).
struct ModFile {
    std::string_view Path;
    std::string_view List;
};
constexpr ModFile ModFiles[] = {
    {"rules/old-units.yaml", "FileList04:\n"},
    {"rules/old-weapons.yaml", "FileList13:\n"},
    {"sequences/old-sequences.yaml", "FileList05:\n"},
    {"rules/old-shared.yaml", {}},
    {"maps/old/map.txt", {}},
    {"maps/old/own.yaml", {}},
};
constexpr std::string_view ReportFile = "report.txt";

class GoldenMigrationTest : public Testing::SampleCommandFixture {
protected:
    GoldenMigrationTest() {
        const std::filesystem::path old = FixtureFolder() / "old-mod";
        std::filesystem::create_directories(Package() / "maps" / "old");
        // The map's terrain and preview are the duel's; its description is the old mod's.
        for (const char* file : {"map.bin", "map.png"})
            std::filesystem::copy_file(Package() / "maps" / "duel" / file, Package() / "maps" / "old" / file);
        std::string manifest = ReadFileText(Package() / "manifest.yaml");
        for (const ModFile& file : ModFiles) {
            WriteFileText(Package() / file.Path, ReadFileText(old / file.Path));
            if (file.List.empty()) continue;
            const std::size_t at = manifest.find(file.List);
            EXPECT_NE(at, std::string::npos) << file.List;
            manifest.insert(at + file.List.size(), "    " + std::string(file.Path) + "\n");
        }
        WriteFileText(Package() / "manifest.yaml", manifest + ReadFileText(old / "manifest-extra.yaml"));
    }
};

TEST_F(GoldenMigrationTest, EveryRuleTakesTheOldModToTheCommittedOutput) {
    MigrateCommand command;
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), std::string(MigrationPathTable::FirstTag)}), 0);
    std::string report;
    for (const std::string& line : Lines()) report += line + "\n";
    const std::filesystem::path golden = FixtureFolder() / "migrated-mod";
    if (std::getenv("VELTOR_WRITE_GOLDEN") != nullptr) {
        for (const ModFile& file : ModFiles) {
            std::filesystem::create_directories((golden / file.Path).parent_path());
            WriteFileText(golden / file.Path, ReadFileText(Package() / file.Path));
        }
        WriteFileText(golden / ReportFile, report);
        GTEST_SKIP() << "wrote the golden output to " << golden;
    }
    for (const ModFile& file : ModFiles) {
        SCOPED_TRACE(file.Path);
        EXPECT_EQ(ReadFileText(Package() / file.Path), ReadFileText(golden / file.Path));
    }
    EXPECT_EQ(report, ReadFileText(golden / ReportFile));
}

} // namespace GoldenMigrationTests
} // namespace Veltor::Common
