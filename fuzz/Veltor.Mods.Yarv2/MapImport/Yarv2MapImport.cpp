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

#include "SampleWorkFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;

Fuzzing::SampleWorkFolder& Fixture() {
    static Fuzzing::SampleWorkFolder fixture;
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
    Fuzzing::SampleWorkFolder& fixture = Fixture();
    const std::filesystem::path input = fixture.Work() / "fuzzed.map";
    Fuzzing::SampleWorkFolder::WriteBytes(input, data, size);
    Yarv2::LegacyMapImportCommand command;
    fixture.RunImport(command, input, {std::string(Yarv2::LegacyMapImportCommand::OverwriteFlag)},
                      &CheckEntitiesOnTheMap);
    return 0;
}
