/*
 * Recognises an archive by testing whether its header and index fit the stream, then hands the
 * stream to the index reader. LooksLikeArchive probes and puts the position back, so a refused
 * stream returns to the caller unmoved. The TryParsePackage overload without a read context
 * supplies the top-level one and calls the other.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveLoader.h"

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveKeyScheme.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

namespace Veltor::Tesk {

namespace {

// Whether `count` entries read from the stream's position all end inside the
// data that starts after them.
bool ArchiveEntriesFit(Stream& stream, int64_t count, int64_t dataStart) {
    const int64_t length = stream.Length();
    // Tested before the loop, so an index that cannot fit costs no reads and length - dataStart is
    // never negative below.
    if (dataStart > length) return false;
    for (int64_t i = 0; i < count; ++i) {
        const Common::ArchiveIndexEntry entry = Common::ArchiveIndexEntry::Read(stream);
        // Summed in 64 bits, so that two large fields do not wrap round to a small value. With 100
        // bytes and data from 30, an entry at 60 with length 10 just fits, and one with length 11
        // does not.
        if (int64_t{entry.Offset} + entry.Length > length - dataStart) return false;
    }
    return true;
}

// The first 16-bit word tells two layouts apart. If it is not zero, it is itself the entry count,
// in a header of 6 bytes. If it is zero, flags follow, and a plain index then has its count and a
// 32-bit value, 10 bytes in all.
bool ArchiveHeaderFits(Stream& stream) {
    const int64_t length = stream.Length();
    if (length < 2) return false;
    const uint16_t first = ReadUInt16(stream);
    if (first != 0) {
        if (length < 6) return false;
        // Skipped unchecked, to bring the stream to the first index entry.
        ReadUInt32(stream);
        return ArchiveEntriesFit(stream, first, 6 + int64_t{Common::ArchiveIndexEntry::Size} * first);
    }
    if (length < 4) return false;
    const uint16_t flags = ReadUInt16(stream);
    // Enciphered entries cannot be tested here, so only the room is: 4 bytes read so far, the key
    // block and 8 bytes of index.
    if ((flags & 2) != 0) return length >= 4 + Common::ArchiveKeyScheme::KeyBlockSize + 8;
    if (length < 10) return false;
    const uint16_t count = ReadUInt16(stream);
    ReadUInt32(stream);
    return ArchiveEntriesFit(stream, count, 10 + int64_t{Common::ArchiveIndexEntry::Size} * count);
}

} // namespace

LegacyArchiveLoader::LegacyArchiveLoader() : LegacyArchiveLoader(std::vector<std::string>{}) {}

LegacyArchiveLoader::LegacyArchiveLoader(std::vector<std::string> knownNames, const Common::ArchiveKeyScheme* scheme)
    : knownNames_(std::move(knownNames)), scheme_(scheme ? scheme : &Common::StandInArchiveKeyScheme::Instance()) {}

bool LegacyArchiveLoader::LooksLikeArchive(Stream& stream) {
    if (!stream.CanSeek()) return false;
    const int64_t start = stream.Position();
    bool fits = false;
    try {
        // The position is tested first, so a stream standing elsewhere is not read at all.
        fits = start == 0 && ArchiveHeaderFits(stream);
    } catch (const EndOfStreamError&) {
        fits = false;
    }
    stream.SetPosition(start);
    return fits;
}

bool LegacyArchiveLoader::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                          ContentFileSystem* fileSystem, std::shared_ptr<ContentPackage>& package) {
    return TryParsePackage(stream, name, fileSystem, Common::TopLevelLegacyReadContext(), package);
}

bool LegacyArchiveLoader::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem*,
                                          const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) {
    package.reset();
    if (stream == nullptr || !LooksLikeArchive(*stream)) return false;
    // The stream has not been moved from yet, so a stop raised here leaves it with the caller.
    context.ThrowIfStopped();
    package = Common::ArchiveIndex::Read(std::move(stream), std::string(name), knownNames_, context, *scheme_);
    return true;
}

const TypeInfo& LegacyArchiveLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LegacyArchiveLoader>("LegacyArchiveLoader").Interface<PackageLoader>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
