/*
 * Turns a matched request into a manifest record whose digest identifies it. BuildManifest checks
 * the lease, has MatchCatalogue pick the kind's catalogue entries, writes them with the formats,
 * numbers and components into a memory stream, and hashes that stream. The order and encoding of
 * the fields define the digest, so changing either gives a different digest for the same content.
 * Mismatches come back as results, while a value the writers refuse is raised as an error.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentLeaseHolder.h"
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <array>

namespace Veltor::Yarv2 {

namespace {

using ManifestRecordOutcome = ValueOutcome<std::shared_ptr<const ManifestRecord>>;

// Valid only for '0'-'9' and 'a'-'f', so WriteHex64 tests the text before calling. 'c' gives 99 -
// 97 + 10 = 12.
int32_t ManifestHexValue(char c) noexcept { return c <= '9' ? c - '0' : c - 'a' + 10; }

} // namespace

void ManifestFormat::WriteInt32(Stream& stream, int32_t value) {
    if (value < 0) throw OverflowError("A manifest number must not be negative.");
    WriteUInt32(stream, static_cast<uint32_t>(value));
}

void ManifestFormat::WriteUInt32(Stream& stream, uint32_t value) {
    // 300 is 0x012C and comes out as 2C 01 00 00, whatever the machine's own byte order.
    for (int shift = 0; shift < 32; shift += 8) stream.WriteByte(static_cast<uint8_t>(value >> shift));
}

void ManifestFormat::WriteInt64(Stream& stream, int64_t value) {
    if (value < 0) throw OverflowError("A manifest number must not be negative.");
    const auto bits = static_cast<uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) stream.WriteByte(static_cast<uint8_t>(bits >> shift));
}

void ManifestFormat::WriteText(Stream& stream, std::string_view text) {
    // Compared with true so that any answer but a plain yes is refused. Without one normal form,
    // texts that look alike could give different bytes and so different digests.
    if (IsNormalizationFormC(text) != true) throw ArgumentError("The text is not in normalisation form C.", "text");
    const std::span<const uint8_t> bytes = StrictUtf8::Encode(text);
    // Tested before the cast, which would otherwise turn a larger size negative or cut it short.
    if (bytes.size() > 0x7FFFFFFFu) throw OverflowError("The text is too long for the manifest.");
    // The length prefix keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise
    // write the same bytes. "rules" becomes 05 00 00 00 and then five bytes.
    WriteInt32(stream, static_cast<int32_t>(bytes.size()));
    stream.Write(bytes);
}

void ManifestFormat::WriteTextList(Stream& stream, std::span<const std::string> list) {
    if (list.size() > 0x7FFFFFFFu) throw OverflowError("The list is too long for the manifest.");
    WriteInt32(stream, static_cast<int32_t>(list.size()));
    for (const std::string& text : list) WriteText(stream, text);
}

void ManifestFormat::WriteHex64(Stream& stream, std::string_view digest) {
    if (!IsHex64(digest)) throw ArgumentError("The digest is not 64 lower-case hexadecimal digits.", "digest");
    std::array<uint8_t, 32> bytes{};
    // Two digits make a byte, the first being the high half: "a3" gives 10 * 16 + 3 = 163.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(ManifestHexValue(digest[2 * i]) * 16 + ManifestHexValue(digest[2 * i + 1]));
    stream.Write(bytes);
}

void ManifestFormat::WriteGuid(Stream& stream, const StorageId& id) {
    if (id.IsZero()) throw ArgumentError("The identifier is empty.", "id");
    stream.Write(id.Bytes());
}

int32_t ManifestFormat::RequireKind(int32_t kind) {
    if (kind != 1 && kind != 2) throw ArgumentOutOfRangeError("kind");
    return kind;
}

FormatPair ManifestFormat::PairFor(int32_t kind) {
    RequireKind(kind);
    return FormatPair{std::string(FormatName), std::string(kind == 1 ? VersionOne : VersionTwo)};
}

// The order within each list counts, because MatchCatalogue and ManifestDescriptor compare whole
// vectors. The lists are statics built once, so the returned reference outlives the call.
const std::vector<std::string>& ManifestFormat::PartsFor(int32_t kind) {
    static const std::vector<std::string> one{"rules", "classic-rules", "classic-maps"};
    static const std::vector<std::string> two{"rules", "expanded-rules", "expanded-maps"};
    return RequireKind(kind) == 1 ? one : two;
}

const std::vector<std::string>& ManifestFormat::TailParts() {
    static const std::vector<std::string> tail{"catalogue"};
    return tail;
}

bool ManifestFormat::MatchCatalogue(const CatalogueHolder* sourceHolder, int32_t kind, std::string_view formatName,
                                    std::string_view formatVersion, const ManifestRequest* request,
                                    std::string_view contentDigest, int32_t firstNumber, int32_t secondNumber,
                                    int32_t thirdNumber, std::optional<std::vector<ApplicableEntry>>& entries) {
    // Cleared first so that an earlier result cannot survive a false return.
    entries.reset();
    // The kind is tested here because PairFor and PartsFor raise for other values, and this method
    // reports a mismatch as false.
    if ((kind != 1 && kind != 2) || !request || !sourceHolder || !sourceHolder->Source()) return false;
    const FormatPair pair = PairFor(kind);
    if (formatName != pair.First || formatVersion != pair.Second) return false;
    if (request->FormatName != formatName || request->FormatVersion != formatVersion) return false;
    if (!IsHex64(contentDigest) || firstNumber < 1 || secondNumber < 1 || thirdNumber < 1) return false;
    if (request->FixedParts != PartsFor(kind) || request->TailParts != TailParts() || request->MarkedNames.empty())
        return false;

    const Catalogue& catalogue = *sourceHolder->Source()->CatalogueOf();
    std::vector<ApplicableEntry> collected;
    std::vector<const std::string*> marked;
    for (std::size_t i = 0; i < catalogue.Entries().size(); ++i) {
        const CatalogueEntry& entry = catalogue.Entries()[i];
        if (!entry.HasKind(kind)) continue;
        // The index counts all entries, not just the collected ones: if entry 0 lacks the kind and
        // entry 1 has it, the first item has index 1.
        collected.push_back(ApplicableEntry{static_cast<int32_t>(i), entry});
        if (entry.Mark() == 1) marked.push_back(&entry.Name());
    }
    // A catalogue with too few or too many entries is refused; kind 1 needs 277, of which 146 are
    // marked.
    if (collected.size() != static_cast<std::size_t>(ApplicableCount(kind))) return false;
    // Equal sizes also keep the indexing of MarkedNames below in range.
    if (marked.size() != static_cast<std::size_t>(MarkedCount(kind)) || marked.size() != request->MarkedNames.size())
        return false;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (*marked[i] != request->MarkedNames[i]) return false;
    entries = std::move(collected);
    return true;
}

ManifestRecordOutcome ManifestFormat::FailureKind25Code15() {
    return ManifestRecordOutcome::Failure(StorageResult::Kind25Code15());
}

ManifestRecordOutcome ManifestFormat::BuildManifest(const CatalogueHolder* sourceHolder, int32_t kind,
                                                    std::string_view formatName, std::string_view formatVersion,
                                                    const ManifestRequest* request, std::string_view contentDigest,
                                                    int32_t firstNumber, int32_t secondNumber, int32_t thirdNumber,
                                                    const EntryHandle* lease, const ContentLeaseHolder* leaseHolder,
                                                    int32_t leaseArgument) {
    // Ownership comes before Check, so a foreign lease gives (25, 15) whatever Check would say.
    if (!leaseHolder || !leaseHolder->Owns(lease)) return FailureKind25Code15();
    if (auto stop = leaseHolder->Check(lease, leaseArgument)) return ManifestRecordOutcome::Failure(std::move(stop));
    std::optional<std::vector<ApplicableEntry>> applicable;
    // Success also guarantees that the source holder and the request used below are not null.
    if (!MatchCatalogue(sourceHolder, kind, formatName, formatVersion, request, contentDigest, firstNumber,
                        secondNumber, thirdNumber, applicable))
        return FailureKind25Code15();

    const ManifestCatalogueSource& source = *sourceHolder->Source();
    const Catalogue& catalogue = *source.CatalogueOf();
    MemoryStream form;
    WriteText(form, FormatTag);
    WriteInt32(form, ManifestFormVersion);
    WriteUInt32(form, static_cast<uint32_t>(RequireKind(kind)));
    WriteText(form, formatName);
    WriteText(form, formatVersion);
    WriteTextList(form, request->FixedParts);
    WriteTextList(form, request->TailParts);
    WriteInt32(form, catalogue.NumberA());
    WriteInt32(form, catalogue.NumberB());
    WriteHex64(form, catalogue.Digest());
    WriteInt32(form, static_cast<int32_t>(applicable->size()));
    for (const ApplicableEntry& item : *applicable) {
        // Asked again for each entry, so a lease that ends midway stops the build; the partly
        // written stream is simply dropped.
        if (auto stop = leaseHolder->Check(lease, leaseArgument))
            return ManifestRecordOutcome::Failure(std::move(stop));
        WriteInt32(form, item.Index);
        WriteInt32(form, item.Entry.Mark());
        WriteInt32(form, static_cast<int32_t>(item.Entry.Kinds().size()));
        // All the entry's kinds are written, so an entry that gains another kind changes this
        // kind's digest too.
        for (const int32_t entryKind : item.Entry.Kinds())
            WriteUInt32(form, static_cast<uint32_t>(RequireKind(entryKind)));
        WriteText(form, item.Entry.Name());
        WriteText(form, item.Entry.Source());
        WriteInt64(form, item.Entry.Size());
        WriteHex64(form, item.Entry.Digest());
    }
    WriteHex64(form, contentDigest);
    WriteInt32(form, firstNumber);
    WriteInt32(form, secondNumber);
    WriteInt32(form, thirdNumber);
    const ComponentList& components = *source.Components();
    WriteInt32(form, static_cast<int32_t>(components.Records().size()));
    for (const ComponentRecord& component : components.Records()) {
        if (auto stop = leaseHolder->Check(lease, leaseArgument))
            return ManifestRecordOutcome::Failure(std::move(stop));
        WriteText(form, component.Text());
        WriteHex64(form, component.Digest());
        WriteGuid(form, component.Id());
    }
    WriteHex64(form, components.Digest());
    // The last check before a record exists; a lease found lost here yields no record.
    if (auto stop = leaseHolder->Check(lease, leaseArgument)) return ManifestRecordOutcome::Failure(std::move(stop));

    auto record = std::make_shared<ManifestRecord>();
    record->Source = sourceHolder->Source();
    // The second and third numbers reach the record only through the digest, while the first is
    // also kept in the stamp. The marked names were not written as a list, but the entries' marks
    // and names fix them.
    record->Stamp = ManifestStamp{kind, HashHexOfBytes(form.Bytes()), std::string(contentDigest), firstNumber};
    record->FormatName = std::string(formatName);
    record->FormatVersion = std::string(formatVersion);
    record->FixedParts = request->FixedParts;
    record->TailParts = request->TailParts;
    record->MarkedNames = request->MarkedNames;
    return ManifestRecordOutcome::Success(std::move(record));
}

} // namespace Veltor::Yarv2
