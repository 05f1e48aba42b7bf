// Bytes as a storage location: records of one byte naming the file (the
// low three bits pick one of the six well-known names, taken modulo six;
// the top bit gives it a digest its bytes do not have), a little-endian
// 32-bit length and that many bytes (fewer at the end). A name given twice
// keeps its first file. The probe answers a bundle whose contents read back
// as promised, or one of the listed errors; nothing else. Every file is a
// piece of the input, so the probe's memory stays within a few inputs.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/LocationProber.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/SingleLeaseOwner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ExpectedContent.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "FuzzSupport.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace StorageLocationProbe {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

std::string Sha(std::span<const uint8_t> bytes) {
    SpanReadStream stream(bytes);
    return HashStream(stream, static_cast<int64_t>(bytes.size()), nullptr);
}

void Run(std::span<const uint8_t> bytes) {
    BoundEntrySet::EntryList entries;
    std::set<std::string> names;
    size_t at = 0;
    while (at + 5 <= bytes.size()) {
        const uint8_t tag = bytes[at];
        const uint32_t declared = static_cast<uint32_t>(bytes[at + 1]) | static_cast<uint32_t>(bytes[at + 2]) << 8 |
                                  static_cast<uint32_t>(bytes[at + 3]) << 16 |
                                  static_cast<uint32_t>(bytes[at + 4]) << 24;
        at += 5;
        const size_t length = std::min<size_t>(declared, bytes.size() - at);
        const std::vector<uint8_t> file(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        const std::string name(StorageVocabulary::StoreFileNames[(tag & 7) % 6]);
        if (!names.insert(name).second) continue;
        const std::string digest = (tag & 0x80) ? std::string(64, '0') : Sha(file);
        const StoredEntry entry(name, StoredEntry::CategoryByName().at(name), static_cast<int64_t>(file.size()),
                                digest);
        entries.push_back(BoundEntry::Create(entry, std::make_unique<MemoryStream>(file, false)));
    }

    const StorageLease lease{1, 2, 3};
    const LocationProber prober(&LocationProber::DefaultPolicy(), std::make_shared<SingleLeaseOwner>(lease),
                                &KnownEntryNames::Default());
    try {
        const auto outcome = prober.ProbeLocation(BoundEntrySet::Create(entries), lease, nullptr);
        Check(outcome.Succeeded());
        const ContentBundle& bundle = *outcome.Value();
        Check(bundle.Statuses().size() == 5);
        for (const auto& item : bundle.Items()) {
            Check(IsAcceptedMemberName(item->Name()));
            const auto stream = item->OpenRead();
            Check(HashStream(*stream, item->Size(), nullptr) == item->Digest());
        }
        outcome.Value()->Dispose();
    } catch (const StorageException&) {
        // A refused archive, entry or pair of twins.
    } catch (const InvalidDataError&) {
        // A refused name index, an entry outside its archive, or a limit.
    } catch (const EndOfStreamError&) {
        // A listed content that its archive cuts short.
    }
}

} // namespace StorageLocationProbe

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageLocationProbe::Run(std::span<const uint8_t>(data, size));
    return 0;
}
