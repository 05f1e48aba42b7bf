// Bytes as a storage folder for the archive content scan: records of one
// byte naming the file (one of the scan's candidate names, taken modulo
// their count), a little-endian 32-bit length and that many bytes (fewer at
// the end); a name given twice keeps its first file. The scan answers items
// within its limits, each once and with the digest of its content, having
// logged and skipped what it could not read; nothing else. Every entry is a
// piece of the input and repeats collapse by digest, so the memory held stays
// within the item limit times the input.

#include "Veltor.Mods.Yarv2/StorageFiles/Import/ArchiveContentScanner.h"

#include "FuzzSupport.h"

#include "TestSupport/Files/TempDirectory.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace StorageArchiveScan {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;
using Scanner = ArchiveContentScanner;

const std::vector<std::string>& KnownNames() {
    static const std::vector<std::string> names{"rules.dat", "art.dat",  "inner.pal", "hidden map.map",
                                                "base.fnt",  "deep.fnt", "text.dat",  "readme.txt"};
    return names;
}

void Run(std::span<const uint8_t> bytes) {
    static const Veltor::Testing::TempDirectory folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry);
    std::set<std::string> names;
    size_t at = 0;
    while (at + 5 <= bytes.size()) {
        const uint8_t tag = bytes[at];
        const uint32_t declared = static_cast<uint32_t>(bytes[at + 1]) | static_cast<uint32_t>(bytes[at + 2]) << 8 |
                                  static_cast<uint32_t>(bytes[at + 3]) << 16 |
                                  static_cast<uint32_t>(bytes[at + 4]) << 24;
        at += 5;
        const size_t length = std::min<size_t>(declared, bytes.size() - at);
        const std::string name(Scanner::CandidateFileNames[tag % Scanner::CandidateFileNames.size()]);
        if (names.insert(name).second)
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(length));
        at += length;
    }

    const Scanner::Limits limits;
    const std::vector<ScannedContentItem> items = Scanner::ScanDirectory(folder.Path().string(), KnownNames(), {});
    Check(items.size() <= static_cast<size_t>(limits.MaxItems));
    std::set<std::string> digests;
    int64_t total = 0;
    for (const ScannedContentItem& item : items) {
        Check(!item.Content.empty() && static_cast<int64_t>(item.Content.size()) <= limits.MaxEntryBytes);
        Check(item.Digest == HashHexOfBytes(item.Content));
        Check(digests.insert(item.Digest).second);
        total += static_cast<int64_t>(item.Content.size());
    }
    Check(total <= std::min(limits.MaxTotalBytes, limits.MaxHeldBytes));
}

} // namespace StorageArchiveScan

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageArchiveScan::Run(std::span<const uint8_t>(data, size));
    return 0;
}
