/*
 * Opens a legacy archive by reading its index in whichever layout the first words announce, then
 * turns the hashed ids into names. ReadIndex runs once, inside Read, and sets the data start
 * before names are resolved, because the archive's own name list is fetched through GetContent
 * like a normal file. After that, lookups go from a name to an index entry and from there to a
 * window on the shared stream. The context kept for nested packages is the one narrowed by this
 * archive's entry count and size.
 */
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/FillDictionaryCheckingConflicts.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveKeyScheme.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"
#include "Veltor.Mods.Common/LegacyFormats/BigNumberWorkspace.h"
#include "Veltor.Mods.Common/LegacyFormats/BlockCipher.h"
#include "Veltor.Mods.Common/LegacyFormats/NameListFile.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/LegacyIndexNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace Veltor::Common {

namespace {

constexpr uint16_t EncipheredFlag = 2;
constexpr int64_t ArchiveBlockSize = 8;

using IdIndex = std::unordered_map<uint32_t, ArchiveIndexEntry>;

// The count of an index, its data size (not used) and its entries, read from
// `start`; the data begins right after them.
std::vector<ArchiveIndexEntry> ReadArchiveEntries(Stream& stream, int64_t start, int64_t& dataStart) {
    stream.SetPosition(start);
    const uint16_t count = ReadUInt16(stream);
    // The data size isn't used, but its four bytes must be consumed to reach the first entry.
    ReadUInt32(stream);
    // One read for the whole table (at most 768 KiB): the archive stream is
    // shared and takes its lock for every read.
    MemoryStream table(ReadExactBytes(stream, ArchiveIndexEntry::Size * count), false);
    std::vector<ArchiveIndexEntry> entries;
    entries.reserve(count);
    for (uint16_t i = 0; i < count; ++i) entries.push_back(ArchiveIndexEntry::Read(table));
    // The 6 covers the count (2 bytes) and the data size (4). With start 4 and 10 entries the data
    // begins at 4 + 120 + 6 = 130.
    dataStart = start + int64_t{ArchiveIndexEntry::Size} * count + 6;
    return entries;
}

// `blockCount` 8-byte blocks from `offset` as little-endian words; the whole
// range is checked against the stream's length before anything is read.
std::vector<uint32_t> ReadArchiveBlocks(Stream& stream, int64_t offset, int64_t blockCount) {
    if (offset < 0) throw ArgumentOutOfRangeError("offset", fmt::format("The offset {} is negative.", offset));
    if (blockCount < 0)
        throw ArgumentOutOfRangeError("blockCount", fmt::format("The block count {} is negative.", blockCount));
    const int64_t amount = ArchiveBlockSize * blockCount;
    const int64_t length = stream.Length();
    // Subtracting the offset from the length, after checking that it is not larger, avoids the
    // overflow that offset + amount could cause.
    if (offset > length || amount > length - offset)
        throw EndOfStreamError(fmt::format("The enciphered index needs {} bytes at {}, but the archive has {} bytes.",
                                           amount, offset, length));
    stream.SetPosition(offset);
    std::vector<uint32_t> words(static_cast<std::size_t>(blockCount * 2));
    for (uint32_t& word : words) word = ReadUInt32(stream);
    return words;
}

std::unique_ptr<MemoryStream> DecipherArchiveWords(const std::vector<uint32_t>& words, const BlockCipher& cipher) {
    const std::vector<uint32_t> plain = cipher.DecipherBlocks(words);
    std::vector<uint8_t> bytes;
    bytes.reserve(plain.size() * 4);
    // Low byte first, the same order in which ReadUInt32 assembled the words, so the plain index
    // can be parsed with the ordinary little-endian readers.
    for (uint32_t word : plain)
        for (int32_t b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(word >> (8 * b)));
    return std::make_unique<MemoryStream>(std::move(bytes), false);
}

// The deciphered index of an enciphered archive whose key block starts at
// `start`, readable from position 0, and where the archive's data begins.
std::unique_ptr<MemoryStream> DecipherArchiveIndex(Stream& stream, int64_t start, const ArchiveKeyScheme& scheme,
                                                   int64_t& dataStart) {
    stream.SetPosition(start);
    ArchiveKeyScheme::KeyBlock keyBlock{};
    FillExactly(stream, keyBlock);
    BigNumberWorkspace workspace;
    const ArchiveKeyScheme::Key key = scheme.DeriveArchiveKey(workspace, keyBlock);
    const std::unique_ptr<BlockCipher> cipher = scheme.CreateCipher(key);
    const int64_t blocksAt = start + ArchiveKeyScheme::KeyBlockSize;
    // The index size depends on the entry count, which is itself enciphered, so the first block is
    // deciphered alone to get it.
    const uint16_t count = ReadUInt16(*DecipherArchiveWords(ReadArchiveBlocks(stream, blocksAt, 1), *cipher));
    // 12 bytes per entry, 6 for the header and 7 to round up to whole blocks. For 3 entries this
    // is 49: the mask gives 48 bytes up to the data, and the division below gives 6 blocks, which
    // is the same 48 bytes holding the 42 in use.
    const int64_t indexBytes = int64_t{ArchiveIndexEntry::Size} * count + 13;
    dataStart = blocksAt + (indexBytes & ~int64_t{7});
    // Starts at the first block again, so the result holds the complete index including its count.
    return DecipherArchiveWords(ReadArchiveBlocks(stream, blocksAt, indexBytes / ArchiveBlockSize), *cipher);
}

} // namespace

std::shared_ptr<ArchiveIndex> ArchiveIndex::Read(std::unique_ptr<Stream> stream, std::string name,
                                                 std::span<const std::string> knownNames,
                                                 const PackageReadContext& context, const ArchiveKeyScheme& scheme) {
    auto archive = std::make_shared<ArchiveIndex>(Passkey{}, std::move(stream), std::move(name), context);
    try {
        archive->ReadIndex(knownNames, scheme);
    } catch (...) {
        // The caller has already given the stream away, so it has to be released here before the
        // error goes on.
        archive->Dispose();
        throw;
    }
    return archive;
}

ArchiveIndex::ArchiveIndex(Passkey, std::unique_ptr<Stream> stream, std::string name, PackageReadContext context)
    : name_(std::move(name)), source_(std::move(stream)), context_(std::move(context)) {}

ArchiveIndex::~ArchiveIndex() = default;

void ArchiveIndex::ReadIndex(std::span<const std::string> knownNames, const ArchiveKeyScheme& scheme) {
    const std::unique_ptr<Stream> whole = source_.OpenWhole();
    Stream& s = *whole;
    const uint16_t first = ReadUInt16(s);
    // A first word of 0 marks the new layouts. Otherwise that word is already the entry count and
    // there are no flags to read.
    const uint16_t flags = first == 0 ? ReadUInt16(s) : 0;
    const bool enciphered = first == 0 && (flags & EncipheredFlag) != 0;
    std::vector<ArchiveIndexEntry> entries;
    if (enciphered) {
        const std::unique_ptr<MemoryStream> plain = DecipherArchiveIndex(s, 4, scheme, dataStart_);
        // This position is relative to the deciphered copy. The real data start was set by
        // DecipherArchiveIndex from the archive stream.
        int64_t ignored = 0;
        entries = ReadArchiveEntries(*plain, 0, ignored);
    } else {
        // The plain new layout has its count after the two leading words, at 4. The old one starts
        // at 0, so the count held in `first` is read again.
        entries = ReadArchiveEntries(s, first == 0 ? 4 : 0, dataStart_);
    }

    IdIndex ids;
    const std::string description =
        fmt::format("The archive {} ({}, enciphered: {}, data from {}) lists ids more than once:", name_,
                    first == 0 ? "new layout" : "old layout", enciphered, dataStart_);
    // Duplicate ids must be refused before ResolveNames, whose own id map would silently keep the
    // first of two entries.
    FillDictionaryCheckingConflicts(
        entries, [](const ArchiveIndexEntry& e) { return std::optional<uint32_t>(e.Id); },
        [](const ArchiveIndexEntry& e) { return e; }, description, ids,
        [](uint32_t id) { return fmt::format("{:#010x}", id); },
        [](const ArchiveIndexEntry& e) { return fmt::format("(offset {}, length {})", e.Offset, e.Length); });

    // Summed in 64 bits: at most 65535 lengths below 2^32 each stay under 2^48.
    int64_t declared = 0;
    for (const ArchiveIndexEntry& entry : entries) declared += entry.Length;
    // Capping at the stream's length means entries that overlap or overstate their length are
    // charged no more than the archive's size. OpenPackage later passes this narrowed context on.
    context_ = EnterLegacyPackage(context_, static_cast<int64_t>(entries.size()), std::min(declared, s.Length()));
    index_ = ResolveNames(entries, knownNames);
    entryIds_.reserve(entries.size());
    for (const ArchiveIndexEntry& entry : entries) entryIds_.push_back(entry.Id);
}

// Hashes each candidate name with both types and keeps the index that found more, since the
// archive does not say which type it uses.
ArchiveIndex::NameIndex ArchiveIndex::ResolveNames(const std::vector<ArchiveIndexEntry>& entries,
                                                   std::span<const std::string> knownNames) {
    // Names keep the order they were first given in, so that the index does
    // not depend on how they hash.
    OrderedMap<std::string, bool> names;
    names.Reserve(knownNames.size());
    for (const std::string& name : knownNames)
        if (!names.Contains(name)) names.Add(name, true);

    // The map points into `entries`, which must therefore stay unchanged until the lookups below
    // are done.
    std::unordered_map<uint32_t, const ArchiveIndexEntry*> ids;
    ids.reserve(entries.size());
    for (const ArchiveIndexEntry& entry : entries) ids.emplace(entry.Id, &entry);

    // The hash type is still unknown here, so the name list is looked for under both of its
    // possible ids; the first match in index order is taken.
    const uint32_t listId0 = ArchiveNameHash(NameListName, 0), listId1 = ArchiveNameHash(NameListName, 1);
    auto list = std::find_if(entries.begin(), entries.end(),
                             [&](const ArchiveIndexEntry& e) { return e.Id == listId0 || e.Id == listId1; });
    if (list != entries.end()) {
        // Works only because ReadIndex has already set dataStart_, from which GetContent computes
        // the position.
        const std::unique_ptr<Stream> stream = GetContent(*list);
        const NameListFile file(*stream);
        names.Reserve(names.Count() + file.Names().size());
        for (const std::string& name : file.Names())
            if (!names.Contains(name)) names.Add(name, true);
    }

    NameIndex byType0, byType1;
    const std::size_t capacity = std::min(entries.size(), names.Count());
    byType0.Reserve(capacity);
    byType1.Reserve(capacity);
    for (const auto& [name, known] : names) {
        if (auto it = ids.find(ArchiveNameHash(name, 0)); it != ids.end()) byType0.Add(name, *it->second);
        if (auto it = ids.find(ArchiveNameHash(name, 1)); it != ids.end()) byType1.Add(name, *it->second);
    }
    // On a tie type 0 wins: 10 names against 10 picks byType0, 10 against 11 picks byType1.
    NameIndex& result = byType1.Count() > byType0.Count() ? byType1 : byType0;
    // Two names can hash to one id and both get an index item, so the result may outnumber the
    // entries. The test keeps the unsigned subtraction from wrapping in that case.
    if (entries.size() > result.Count())
        WriteLogLine(LogChannel, fmt::format("The archive {} has {} files that no known name hashes to.", name_,
                                             entries.size() - result.Count()));
    // `result` is a reference, so without the move the whole index would be copied.
    return std::move(result);
}

std::vector<std::string> ArchiveIndex::Contents() const { return LegacyIndexNames(index_); }

std::unique_ptr<Stream> ArchiveIndex::GetContent(const ArchiveIndexEntry& entry) const {
    if (entry.Length > MaxEntryLength)
        throw InvalidDataError(fmt::format("An entry of the archive {} has {} bytes; at most {} open.", name_,
                                           entry.Length, MaxEntryLength));
    // With data starting at 130, an entry offset of 16 gives the absolute position 146.
    const int64_t offset = CheckedAdd(dataStart_, int64_t{entry.Offset});
    return source_.OpenRegion(offset, entry.Length);
}

std::unique_ptr<Stream> ArchiveIndex::GetStream(std::string_view name) const {
    const ArchiveIndexEntry* entry = index_.Find(name);
    return entry == nullptr ? nullptr : GetContent(*entry);
}

std::shared_ptr<ContentPackage> ArchiveIndex::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    // An unknown name arrives as a null stream and is handed on as it is.
    return OpenNestedLegacyPackage(GetStream(name), name, fileSystem, context_);
}

// Only the stream share goes; the name index stays, so Contains and Contents still answer
// afterwards.
void ArchiveIndex::Dispose() { source_.Dispose(); }

ArchiveIndex::NameIndex ArchiveIndex::AbsoluteIndex() const {
    NameIndex absolute;
    absolute.Reserve(index_.Count());
    // The cast keeps the low 32 bits: a data start of 130 and an offset of 4294967290 give 124.
    // GetContent adds in 64 bits instead and does not wrap.
    for (const auto& [name, entry] : index_)
        absolute.Add(name, ArchiveIndexEntry{entry.Id, static_cast<uint32_t>(dataStart_ + entry.Offset), entry.Length});
    return absolute;
}

} // namespace Veltor::Common
