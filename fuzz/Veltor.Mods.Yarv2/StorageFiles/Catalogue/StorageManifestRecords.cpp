// Bytes as a stored manifest and the request it is built from. Byte 0
// picks the kind (0 and 3 are none), byte 1 which parts come from the
// kind's own texts and which from the input, byte 2 the three numbers; the
// rest, split at line feeds, are the texts: the paths and identifiers of
// the descriptor records and whatever parts of the request byte 1 leaves to
// the input. The records answer with a record or an argument error; the
// catalogue match with true or false, never an error; the build with a
// record or a failed outcome, and equal inputs with one digest.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentLeaseHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestHeader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace StorageManifestRecords {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

class AnyLease final : public ContentLeaseHolder {
public:
    bool Owns(const EntryHandle*) const override { return true; }
    void RequireValid(const EntryHandle*) const override {}
    std::optional<StorageResult> Check(const EntryHandle*, int32_t) const override { return std::nullopt; }
};

std::vector<std::string> SplitTexts(std::span<const uint8_t> bytes) {
    std::vector<std::string> texts(1);
    for (const uint8_t b : bytes) {
        if (b == '\n') {
            if (texts.size() == 64) break;
            texts.emplace_back();
        } else {
            texts.back().push_back(static_cast<char>(b));
        }
    }
    return texts;
}

void Records(int32_t kind, const std::vector<std::string>& texts) {
    const std::string digest(64, 'a');
    try {
        auto content = ContentDigestRecord::Create(kind, digest, texts.size() > 1 ? texts[1] : digest, 1);
        const int32_t pairKind = kind == 1 || kind == 2 ? kind : 1;
        auto descriptor = std::make_shared<const ManifestDescriptor>(
            content, std::make_shared<int>(0), ManifestFormat::PairFor(pairKind), ManifestFormat::PartsFor(pairKind),
            ManifestFormat::TailParts(), texts);
        Check(descriptor->Paths() == texts);
        const ManifestHeader header(descriptor, texts);
        Check(header.Identifiers() == texts);
    } catch (const ArgumentError&) {
        // A record the checks refuse.
    }
}

void Run(std::span<const uint8_t> bytes) {
    if (bytes.size() < 3) return;
    const int32_t kind = bytes[0] % 4;
    const uint8_t use = bytes[1];
    const std::vector<std::string> texts = SplitTexts(bytes.subspan(3));
    Records(kind, texts);

    const std::string& first = texts[0];
    const std::string& second = texts.size() > 1 ? texts[1] : first;
    const int32_t pairKind = kind == 1 || kind == 2 ? kind : 1;
    const FormatPair pair = ManifestFormat::PairFor(pairKind);
    ManifestRequest request;
    request.FormatName = (use & 1) != 0 ? pair.First : first;
    request.FormatVersion = (use & 1) != 0 ? pair.Second : second;
    request.FixedParts = (use & 2) != 0 ? ManifestFormat::PartsFor(pairKind) : texts;
    request.TailParts = (use & 4) != 0 ? ManifestFormat::TailParts() : std::vector<std::string>{first};
    if ((use & 8) != 0) {
        for (const CatalogueEntry& entry : BuiltInCatalogue()->Entries())
            if (entry.HasKind(pairKind) && entry.Mark() == 1) request.MarkedNames.push_back(entry.Name());
        if ((use & 16) != 0 && request.MarkedNames.size() > 1)
            std::swap(request.MarkedNames[0], request.MarkedNames[1]);
        if ((use & 32) != 0) request.MarkedNames.pop_back();
    } else {
        request.MarkedNames = texts;
    }
    const std::string contentDigest = (use & 64) != 0 ? std::string(64, 'd') : first;
    const int32_t n1 = bytes[2] & 3;
    const int32_t n2 = (bytes[2] >> 2) & 3;
    const int32_t n3 = (bytes[2] >> 4) & 3;

    auto components = std::make_shared<const ComponentList>(std::vector<ComponentRecord>{}, std::string(64, 'c'));
    const CatalogueHolder holder(std::make_shared<const ManifestCatalogueSource>(BuiltInCatalogue(), components));
    std::optional<std::vector<ManifestFormat::ApplicableEntry>> entries;
    const bool matched = ManifestFormat::MatchCatalogue(&holder, kind, request.FormatName, request.FormatVersion,
                                                        &request, contentDigest, n1, n2, n3, entries);
    Check(matched == entries.has_value());
    if (matched) Check(entries->size() == static_cast<std::size_t>(ManifestFormat::ApplicableCount(kind)));

    AnyLease lease;
    const auto build = [&] {
        return ManifestFormat::BuildManifest(&holder, kind, request.FormatName, request.FormatVersion, &request,
                                             contentDigest, n1, n2, n3, nullptr, &lease, 0);
    };
    const auto a = build();
    Check(a.Succeeded() == matched);
    if (!matched) {
        Check(a.Error() == StorageResult::Kind25Code15());
        return;
    }
    const auto b = build();
    Check(b.Succeeded() && b.Value()->Stamp == a.Value()->Stamp);
}

} // namespace StorageManifestRecords

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageManifestRecords::Run(std::span<const uint8_t>(data, size));
    return 0;
}
