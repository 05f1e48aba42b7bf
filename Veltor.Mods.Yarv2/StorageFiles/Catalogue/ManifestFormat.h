#pragma once

// The stable identity of a manifest of catalogued content. A request is
// matched against the catalogue of its kind, everything that defines the
// manifest is written in one canonical little-endian byte order, and the
// SHA-256 of those bytes is the manifest's digest. The per-kind texts live
// here once; the descriptor records and the catalogue holder read them.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/FormatPair.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestRecord.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestRequest.h"
#include "Veltor.Mods.Yarv2/StorageValues/DisposeAll.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class CatalogueHolder;
class ContentLeaseHolder;
class EntryHandle;

struct ManifestFormat {
    // The format name common to both kinds, each kind's format version, the
    // prefix of the names every manifest requires, and the canonical form's
    // opening tag.
    static constexpr std::string_view FormatName = "yarv-content";
    static constexpr std::string_view VersionOne = "classic";
    static constexpr std::string_view VersionTwo = "expanded";
    static constexpr std::string_view PathPrefix = "meta/";
    static constexpr std::string_view FormatTag = "yarv-content-manifest";
    static constexpr int32_t ManifestFormVersion = 1;

    // The applicable entries and marked names each kind's catalogue has.
    static constexpr int32_t ApplicableCount(int32_t kind) noexcept { return kind == 1 ? 277 : 284; }
    static constexpr int32_t MarkedCount(int32_t kind) noexcept { return kind == 1 ? 146 : 153; }

    // An entry that applies to a kind, with its place in the whole catalogue.
    struct ApplicableEntry {
        int32_t Index = 0;
        CatalogueEntry Entry;
    };

    // Writers of the canonical form, least significant byte first.
    // OverflowError for a negative value.
    static void WriteInt32(Stream& stream, int32_t value);
    static void WriteUInt32(Stream& stream, uint32_t value);
    static void WriteInt64(Stream& stream, int64_t value);
    // The strict UTF-8 byte count, then the bytes; ArgumentError naming
    // "text" for text not in normalisation form C.
    static void WriteText(Stream& stream, std::string_view text);
    static void WriteTextList(Stream& stream, std::span<const std::string> list);
    // The 32 bytes the digits encode, unprefixed; ArgumentError naming
    // "digest" for text IsHex64 refuses.
    static void WriteHex64(Stream& stream, std::string_view digest);
    // The 16 bytes in the order of the identifier's text; ArgumentError
    // naming "id" for the zero identifier.
    static void WriteGuid(Stream& stream, const StorageId& id);

    // The kind, or ArgumentOutOfRangeError naming "kind" for anything but 1
    // and 2.
    static int32_t RequireKind(int32_t kind);
    // ArgumentOutOfRangeError naming "kind" for anything but 1 and 2.
    static FormatPair PairFor(int32_t kind);
    static const std::vector<std::string>& PartsFor(int32_t kind);
    static const std::vector<std::string>& TailParts();

    // True with the kind's applicable entries in catalogue order when the
    // request and the arguments are those of the kind and the catalogue's
    // marked names are the request's, in order; false (and none) at the
    // first test that fails. Never raises for a mismatch.
    static bool MatchCatalogue(const CatalogueHolder* sourceHolder, int32_t kind, std::string_view formatName,
                               std::string_view formatVersion, const ManifestRequest* request,
                               std::string_view contentDigest, int32_t firstNumber, int32_t secondNumber,
                               int32_t thirdNumber, std::optional<std::vector<ApplicableEntry>>& entries);
    // The record with its canonical digest; (25, 15) for a lease that is not
    // the holder's or a request that does not match, the lease check's own
    // result when it stops the build.
    static ValueOutcome<std::shared_ptr<const ManifestRecord>>
    BuildManifest(const CatalogueHolder* sourceHolder, int32_t kind, std::string_view formatName,
                  std::string_view formatVersion, const ManifestRequest* request, std::string_view contentDigest,
                  int32_t firstNumber, int32_t secondNumber, int32_t thirdNumber, const EntryHandle* lease,
                  const ContentLeaseHolder* leaseHolder, int32_t leaseArgument);
    static ValueOutcome<std::shared_ptr<const ManifestRecord>> FailureKind25Code15();

    template <typename T>
    static void DisposeIfPresent(const T& object) {
        Yarv2::DisposeIfPresent(object);
    }
    template <typename Range>
    static void DisposeAll(const Range& objects) {
        Yarv2::DisposeAll(objects);
    }
};

} // namespace Veltor::Yarv2
