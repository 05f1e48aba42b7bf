// Arbitrary text as a legacy isometric map file, imported over a copy of
// the sample package in a temporary folder: the import either writes the
// package named after the file (status 0) or ends with status 1 and a line
// giving the error, leaving neither a package nor a partial one behind.

#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"

#include "SampleWorkFolder.h"

#include <cstddef>
#include <cstdint>

namespace {

Veltor::Fuzzing::SampleWorkFolder& Fixture() {
    static Veltor::Fuzzing::SampleWorkFolder fixture;
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Veltor::Fuzzing::SampleWorkFolder& fixture = Fixture();
    const std::filesystem::path input = fixture.Work() / "fuzzed.map";
    Veltor::Fuzzing::SampleWorkFolder::WriteBytes(input, data, size);
    Veltor::Tesk::TeskIsoMapImportCommand command;
    fixture.RunImport(command, input);
    return 0;
}
