// Bytes as an archive's name index. The archive is taken to hold an entry
// for every accepted line, so that the other checks are reached too, unless
// the first byte is odd. The reader answers a map of names each under its
// own hash, or an invalid-data error; nothing else.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/NameIndexReader.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicyDefaults.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include "FuzzSupport.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace StorageNameIndex {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void Run(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    const bool withIds = (bytes[0] & 1) == 0;
    const std::vector<uint8_t> text(bytes.begin() + 1, bytes.end());
    std::vector<uint32_t> ids;
    if (withIds) {
        std::string line;
        for (const uint8_t byte : text) {
            if (byte == '\n' || byte == '\r') {
                ids.push_back(Common::ArchiveNameHash(line, NameIndexReader::HashAlgorithm));
                line.clear();
            } else {
                line.push_back(static_cast<char>(byte));
            }
        }
        ids.push_back(Common::ArchiveNameHash(line, NameIndexReader::HashAlgorithm));
    }
    // Small limits, so that both are met within the fuzzer's input sizes.
    const PolicyPart4 limits(8, 1, 1, 1, 4096, 64, 1, 1);
    MemoryStream stream(text, false);
    try {
        const auto names = NameIndexReader::Read(stream, static_cast<int64_t>(text.size()), ids,
                                                 KnownEntryNames::Default(), limits, nullptr);
        Check(static_cast<int64_t>(names.size()) <= limits.MaxNameIndexLines);
        for (const auto& [hash, name] : names) {
            Check(IsAcceptedMemberName(name));
            Check(Common::ArchiveNameHash(name, NameIndexReader::HashAlgorithm) == hash);
        }
    } catch (const InvalidDataError&) {
        // A refused index.
    }
}

} // namespace StorageNameIndex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageNameIndex::Run(std::span<const uint8_t>(data, size));
    return 0;
}
