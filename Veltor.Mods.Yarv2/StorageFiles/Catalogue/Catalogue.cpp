/*
 * Turns a list of entries into a catalogue that can be relied on as a whole: the public
 * constructor and WithFixedDigest both end in one private constructor, which checks the numbers,
 * the digest text, the names and sources, and at last the hash over the entries. BuiltInCatalogue
 * feeds the generated table through the same checks and shares one instance.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/Catalogue.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/BuiltInCatalogueTable.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueDigest.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <set>

namespace Veltor::Yarv2 {

namespace {

// False when the text was met before, exactly or after case folding. With "a/B" listed, "a/b"
// passes the exact set but fails on the folded one.
bool AddCatalogueName(std::set<std::string, std::less<>>& exact, std::set<std::string, std::less<>>& folded,
                      const std::string& text) {
    return exact.insert(text).second && folded.insert(FoldCaseInvariant(text)).second;
}

} // namespace

Catalogue::Catalogue(int32_t numberA, int32_t numberB, std::string digest, std::vector<CatalogueEntry> entries)
    : Catalogue(FixedDigest(), numberA, numberB, std::move(digest), std::move(entries)) {}

std::shared_ptr<const Catalogue> Catalogue::WithFixedDigest(std::string_view fixedDigest, int32_t numberA,
                                                            int32_t numberB, std::string digest,
                                                            std::vector<CatalogueEntry> entries) {
    return std::shared_ptr<const Catalogue>(
        new Catalogue(fixedDigest, numberA, numberB, std::move(digest), std::move(entries)));
}

std::string_view Catalogue::FixedDigest() noexcept { return BuiltInCatalogueDigest; }

Catalogue::Catalogue(std::string_view fixedDigest, int32_t numberA, int32_t numberB, std::string digest,
                     std::vector<CatalogueEntry> entries)
    : numberA_(numberA), numberB_(numberB), digest_(std::move(digest)) {
    if (numberA_ != FormVersion) throw ArgumentOutOfRangeError("numberA");
    if (numberB_ != EntryCount) throw ArgumentOutOfRangeError("numberB");
    // Equality alone would let through a malformed fixed digest handed to WithFixedDigest, so the
    // form is tested as well.
    if (digest_ != fixedDigest || !IsHex64(digest_))
        throw ArgumentError("The digest is not the catalogue's fixed digest.", "digest");
    if (entries.size() != static_cast<std::size_t>(EntryCount))
        throw ArgumentError("The catalogue must hold exactly 296 entries.", "entries");
    // Names and sources have separate sets, so an entry's name may equal its own or another
    // entry's source.
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> foldedNames;
    std::set<std::string, std::less<>> sources;
    std::set<std::string, std::less<>> foldedSources;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!AddCatalogueName(names, foldedNames, entries[i].Name()) ||
            !AddCatalogueName(sources, foldedSources, entries[i].Source()))
            throw ArgumentError("A catalogue name or source is listed twice.", "entries");
        // Comparing neighbours is enough to prove the whole list ascending. An equal name has
        // already been refused as a duplicate above.
        if (i > 0 && CompareEncodedOrdinal(entries[i - 1].Name(), entries[i].Name()) >= 0)
            throw ArgumentError("The catalogue names are not in ascending order.", "entries");
    }
    // The hash covers the entries in their given order, so it is taken from the parameter before
    // the list is moved into the member.
    if (ComputeCatalogueDigest(FormVersion, entries) != digest_)
        throw ArgumentError("The entries do not hash to the catalogue's digest.", "entries");
    entries_ = std::move(entries);
}

std::shared_ptr<const Catalogue> BuiltInCatalogue() {
    // Initialisation of a local static is guarded by the language, so threads that race on the
    // first call still get one shared catalogue.
    static const std::shared_ptr<const Catalogue> catalogue = [] {
        std::vector<CatalogueEntry> entries;
        entries.reserve(BuiltInCatalogueRows.size());
        for (const BuiltInCatalogueRow& row : BuiltInCatalogueRows) {
            std::vector<int32_t> kinds;
            // Pushing 1 before 2 gives the ascending order CatalogueEntry demands: mask 3 becomes
            // {1, 2} and mask 2 becomes {2}. A mask with neither bit gives an empty list, which
            // the entry's constructor refuses.
            if (row.KindMask & 1) kinds.push_back(1);
            if (row.KindMask & 2) kinds.push_back(2);
            entries.emplace_back(std::string(row.Name), std::string(row.Source), row.Size, std::string(row.Digest),
                                 kinds, row.Mark);
        }
        return std::make_shared<const Catalogue>(Catalogue::FormVersion, Catalogue::EntryCount,
                                                 std::string(BuiltInCatalogueDigest), std::move(entries));
    }();
    return catalogue;
}

} // namespace Veltor::Yarv2
