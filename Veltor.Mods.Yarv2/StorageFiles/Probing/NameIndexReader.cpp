#include "Veltor.Mods.Yarv2/StorageFiles/Probing/NameIndexReader.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// At most limit + 1 bytes, so that a stream longer than it claims is seen
// without reading all of it.
std::vector<uint8_t> ReadCapped(Stream& entry, int64_t limit) {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> piece(65'536);
    while (static_cast<int64_t>(bytes.size()) <= limit) {
        const int64_t room = limit + 1 - static_cast<int64_t>(bytes.size());
        const int32_t got =
            entry.Read(std::span<uint8_t>(piece.data(), static_cast<size_t>(std::min<int64_t>(room, 65'536))));
        if (got <= 0) break;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
    }
    return bytes;
}

} // namespace

std::map<uint32_t, std::string> NameIndexReader::Read(Stream& entry, int64_t entryLength,
                                                      std::span<const uint32_t> archiveIds,
                                                      const EntryNameResolver& resolver, const PolicyPart4& limits,
                                                      const CancellationSource* cancellation) {
    if (entryLength > limits.MaxNameIndexBytes) throw InvalidDataError("The archive's name index is too large.");
    const std::vector<uint8_t> bytes = ReadCapped(entry, limits.MaxNameIndexBytes);
    if (static_cast<int64_t>(bytes.size()) > limits.MaxNameIndexBytes)
        throw InvalidDataError("The archive's name index is too large.");

    const std::set<uint32_t> ids(archiveIds.begin(), archiveIds.end());
    std::map<uint32_t, std::string> names;
    std::set<std::string, std::less<>> seen;
    int64_t lineCount = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        if (cancellation && cancellation->IsCancellationRequested()) throw OperationCanceledError();
        size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
        if (at < bytes.size()) at += (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ? 2 : 1;

        if (++lineCount > limits.MaxNameIndexLines)
            throw InvalidDataError("The archive's name index holds too many lines.");
        if (!IsAcceptedMemberName(line))
            throw InvalidDataError("A line of the archive's name index is no accepted name.");
        if (!seen.insert(line).second) throw InvalidDataError("The archive's name index lists a name twice.");
        const uint32_t hash = Common::ArchiveNameHash(line, HashAlgorithm);
        if (std::string known; resolver.ResolveName(hash, HashAlgorithm, known))
            throw InvalidDataError("The archive's name index lists a name the catalogue already knows.");
        if (!ids.contains(hash))
            throw InvalidDataError("The archive's name index lists a name the archive holds no entry for.");
        if (!names.emplace(hash, std::move(line)).second)
            throw InvalidDataError("The archive's name index lists two names of one hash.");
    }
    return names;
}

} // namespace Veltor::Yarv2
