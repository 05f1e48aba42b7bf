// Bytes as a directory scan and the contents stored for it: each 4-byte
// record picks a key, a name, a kind, a size and the rejected flag of one
// scanned entry (records the entry itself refuses are left out), and the
// rest of the bytes pick the contents. FromScan and FromEntries answer
// every scan with a list or a result and never raise; a list they make
// holds its limits.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentList.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntryList.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace StorageFileEntries {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

const std::array<std::string, 12> Paths{"store-head", "sub/STORE-HEAD", "manifest.dat", "index-maps",
                                        "a.dat",      "m/b.MAP",        "readme.txt",   "x.mark",
                                        "sub",        "a/a.dat",        "store.lock",   "c.Pal"};
constexpr std::array<std::optional<int64_t>, 8> Sizes{
    std::nullopt, 0, 1, 4096, FileEntryList::MaxEntrySize, FileEntryList::MaxEntrySize + 1, INT64_MAX, 7};

void Run(std::span<const uint8_t> bytes) {
    FileEntryList::Scan scan;
    std::size_t at = 0;
    for (; at + 4 <= bytes.size() && scan.size() < 64; at += 4) {
        const std::string& path = Paths[bytes[at + 1] % Paths.size()];
        const auto kind = static_cast<EntryKind>(bytes[at + 2] % 5);
        try {
            scan.push_back(EntryFileRecord::Create(KeyedValue(bytes[at] % 4, path),
                                                   std::string(FileNameAfterLastSlash(path)), kind,
                                                   Sizes[bytes[at + 3] % Sizes.size()], (bytes[at + 3] & 0x80) != 0));
        } catch (const ArgumentError&) {
            // An entry the scanner could not have made.
        }
    }
    FileEntryList::Outcome files = FileEntryList::FromScan(scan);
    if (!files.Succeeded()) return;
    const FileEntryList& list = *files.Value();
    Check(!list.EntryList().empty() && list.EntryList().size() <= FileEntryList::MaxEntries);
    Check(list.TotalSize() >= 0 && list.TotalSize() <= FileEntryList::MaxTotalSize);

    // One content per file, each byte left bending it: another key, size,
    // path or digest.
    ContentList::Contents contents;
    for (const auto& file : list.EntryList()) {
        const uint8_t choice = at < bytes.size() ? bytes[at++] : 0;
        const KeyedValue key =
            (choice & 1) != 0 ? KeyedValue(file->Key().Number() + 1, file->Key().Path().Text()) : file->Key();
        const int64_t size = (choice & 2) != 0 ? Sizes[choice % Sizes.size()].value_or(0) : file->Size().value_or(1);
        const std::string stored = "s/" + std::to_string((choice & 4) != 0 ? 0 : contents.size());
        const std::string digest(64, "0123456789abcdef"[(choice >> 4) & 15]);
        contents.push_back(ContentEntry::Create(key, file->Name(), stored, size, digest));
    }
    ContentList::Outcome content = ContentList::FromEntries(files.Value(), contents);
    if (!content.Succeeded()) return;
    Check(content.Value()->TotalSize() <= FileEntryList::MaxTotalSize);
    Check(content.Value()->ContentEntries().size() <= list.EntryList().size());
}

} // namespace StorageFileEntries

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageFileEntries::Run(std::span<const uint8_t>(data, size));
    return 0;
}
