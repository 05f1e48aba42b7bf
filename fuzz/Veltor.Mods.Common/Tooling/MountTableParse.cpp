// Bytes as a Linux mount table: parsing never raises, and every entry it
// gives has its three fields, one per line at most.

#include "Veltor.Mods.Common/Tooling/MountTableDriveList.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = Veltor::Common::MountTableDriveList::Parse(text);
    Check(entries.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    for (const auto& entry : entries) {
        Check(!entry.Device.empty() && !entry.MountPoint.empty() && !entry.FileSystemType.empty());
        Check(entry.Device.size() <= size && entry.MountPoint.size() <= size && entry.FileSystemType.size() <= size);
    }
    return 0;
}
