// Arbitrary bytes as the chunk streams of the legacy map packs: as LZO1X
// chunks into an output of a size the first two bytes give, and as
// command-byte chunks into a whole overlay layer. Only the documented data
// error may leave, and nothing is read or written outside the buffers.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Veltor;
using LzoChunkErrors = Fuzzing::ErrorKinds<InvalidDataError>;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t room = (data[0] | (data[1] << 8)) * 4u;
    const std::span<const uint8_t> packed(data + 2, size - 2);
    std::vector<uint8_t> output(room);
    Fuzzing::Attempt<LzoChunkErrors>([&] { Common::IsoMapImporter::UnpackLzoChunks(packed, output); });
    std::vector<uint8_t> layer(Common::IsoMapImporter::PackSize);
    std::vector<uint8_t> scratch(Common::IsoMapImporter::PackSize);
    Fuzzing::Attempt<LzoChunkErrors>([&] { Common::IsoMapImporter::UnpackCommandLzChunks(packed, layer, scratch); });
    return 0;
}
