// Arbitrary text as a legacy map file of the second game, imported over a
// copy of the sample package in a temporary folder: the import either
// writes the package named after the file (status 0) or ends with status 1
// and a line giving the error, leaving neither a package nor a partial one
// behind. A written map places every entity on one of its own cells.

#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImportCommand.h"

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

struct Yarv2MapImportFixture {
    Yarv2MapImportFixture() {
        std::filesystem::create_directories(temp / "packages" / "sample");
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample",
                              temp / "packages" / "sample", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(temp / "work");
        std::filesystem::current_path(temp / "work");
        sample.Open(temp / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view) {});
    }

    Testing::TempDirectory temp;
    Common::Testing::SampleContentCopy sample;
};

Yarv2MapImportFixture& Fixture() {
    static Yarv2MapImportFixture fixture;
    return fixture;
}

void CheckEntitiesOnTheMap(const std::filesystem::path& output) {
    auto package = std::make_shared<WritableZipPackage>(output, false);
    const std::unique_ptr<GridMap> map = GridMap::Load(Fixture().sample.utility->Content(), package);
    for (const TextEntry& entry : map->EntityEntries.Entries()) {
        const TextEntry* location = entry.Node().EntryWithKey("Location");
        if (location == nullptr) continue;
        // Written as "x,y" by the importer.
        const std::string_view text = location->Node().Value().View();
        const size_t comma = text.find(',');
        Fuzzing::Check(comma != std::string_view::npos);
        const PackedCell cell(std::stoi(std::string(text.substr(0, comma))),
                              std::stoi(std::string(text.substr(comma + 1))));
        Fuzzing::Check(map->Tiles().Contains(cell.ToMapCoord(map->GridTypeValue())));
    }
    package->Dispose();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Yarv2MapImportFixture& fixture = Fixture();
    const std::filesystem::path input = fixture.temp / "work" / "fuzzed.map";
    {
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Yarv2::LegacyMapImportCommand command;
    const std::vector<std::string> arguments{std::string(Yarv2::LegacyMapImportCommand::CommandName), input.string(),
                                             std::string(Yarv2::LegacyMapImportCommand::OverwriteFlag)};
    const int status = command.Run(*fixture.sample.utility, arguments);
    const std::filesystem::path output = fixture.temp / "work" / "fuzzed.zip";
    Fuzzing::Check(status == 0 || status == 1);
    Fuzzing::Check(std::filesystem::exists(output) == (status == 0));
    Fuzzing::Check(!std::filesystem::exists(output.string() + ".partial"));
    if (status == 0) CheckEntitiesOnTheMap(output);
    std::filesystem::remove(output);
    return 0;
}
