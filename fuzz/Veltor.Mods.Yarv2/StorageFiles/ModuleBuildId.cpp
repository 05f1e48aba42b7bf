// Bytes as a module file: its version identifier comes out as 16 bytes that
// are not all zero, or the file is refused with an invalid-data error; the
// same bytes as a block of notes give an identifier or none, and never a
// read outside the block (the address sanitizer sees to that).

#include "Veltor.Mods.Yarv2/StorageFiles/Modules/ModuleVersionId.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ModuleBuildId {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void Run(std::span<const uint8_t> bytes) {
    MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
    try {
        const ModuleVersionId id = ReadModuleVersionId(stream);
        Check(std::any_of(id.begin(), id.end(), [](uint8_t b) { return b != 0; }));
    } catch (const InvalidDataError&) {
    }
    for (const std::size_t alignment : {std::size_t{4}, std::size_t{8}})
        for (const bool bigEndian : {false, true}) {
            const auto id = FindBuildIdInNotes(bytes, alignment, bigEndian);
            Check(!id || bytes.size() >= 32);
        }
}

} // namespace ModuleBuildId

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ModuleBuildId::Run(std::span<const uint8_t>(data, size));
    return 0;
}
