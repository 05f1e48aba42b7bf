// Arbitrary input as a legacy rectangular map whose tiles are packed in a
// section of its INI text, converted (see LegacyMapInput.h).

#include "Veltor.Mods.Tesk/UtilityCommands/PackedSectionMapConverter.h"
#include "LegacyMapInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::LegacyMaps::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor::Fuzzing::LegacyMaps;
    Veltor::Tesk::PackedSectionMapConverter converter;
    Fixture().RunImport(converter, WriteInput(data, size));
    return 0;
}
