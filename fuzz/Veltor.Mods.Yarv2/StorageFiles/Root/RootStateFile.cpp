// Bytes as the state file beside a storage root: the reader either accepts
// them or answers false, never raises, and what it accepts is exactly what
// the writer makes of the values it read.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootStateFile.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace RootStateFileFuzz {

using namespace Veltor::Yarv2;
using Veltor::Fuzzing::Check;

void Run(std::span<const uint8_t> bytes) {
    StorageId id;
    int32_t state = -1;
    int64_t device = -1;
    int64_t inode = -1;
    const bool accepted = RootStateFile::Decode(bytes, id, state, device, inode);
    if (!accepted) {
        Check(state == 0 && device == 0 && inode == 0);
        return;
    }
    Check(bytes.size() == RootStateFile::Size);
    Check(state == RootStateFile::Recorded || state == RootStateFile::Moved);
    Check(!id.IsZero());
    const auto again = RootStateFile::Encode(id, state, device, inode);
    Check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
}

} // namespace RootStateFileFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    RootStateFileFuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
