#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/Catalogue.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueContentSet.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Yarv2::CatalogueTesting::RequestFor;

namespace CatalogueTests {

std::vector<CatalogueEntry> BuiltInEntries() { return BuiltInCatalogue()->Entries(); }

CatalogueEntry With(const CatalogueEntry& e, std::string name, std::vector<int32_t> kinds, int32_t mark) {
    return CatalogueEntry(std::move(name), e.Source(), e.Size(), e.Digest(), kinds, mark);
}

// A catalogue of these entries under their own digest, as a table other
// than the built-in one would be published.
std::shared_ptr<const Catalogue> Republished(std::vector<CatalogueEntry> entries) {
    const std::string digest = ComputeCatalogueDigest(1, entries);
    return Catalogue::WithFixedDigest(digest, 1, 296, digest, std::move(entries));
}

std::string RefusalParam(std::vector<CatalogueEntry> entries) {
    try {
        Catalogue(1, 296, std::string(Catalogue::FixedDigest()), std::move(entries));
    } catch (const ArgumentError& error) {
        return error.ParamName();
    }
    return "(accepted)";
}

TEST(BuiltInCatalogueTest, HashesToTheDigestItIsPublishedWith) {
    const auto catalogue = BuiltInCatalogue();
    EXPECT_EQ(catalogue->Digest(), Catalogue::FixedDigest());
    EXPECT_EQ(ComputeCatalogueDigest(1, catalogue->Entries()),
              "72a5264d493b180570066c3c3334f35fab955ffebf27e641ad70dd174ce65cf6");
    EXPECT_EQ(catalogue->Entries().size(), 296u);
    EXPECT_EQ(catalogue, BuiltInCatalogue());
}

TEST(BuiltInCatalogueTest, ARepublishedListMustKeepEveryInvariant) {
    const std::vector<CatalogueEntry> entries = BuiltInEntries();
    std::vector<CatalogueEntry> fewer(entries.begin(), entries.end() - 1);
    std::vector<CatalogueEntry> more = entries;
    more.push_back(With(entries.back(), "zz/extra", {1}, 1));
    std::vector<CatalogueEntry> swapped = entries;
    std::swap(swapped[3], swapped[4]);
    std::vector<CatalogueEntry> twins = entries;
    twins[5] = With(entries[5], "ART/ITEM-000.DAT", entries[5].Kinds(), entries[5].Mark());
    std::vector<CatalogueEntry> sourceTwins = entries;
    sourceTwins[7] = CatalogueEntry(entries[7].Name(), "DATA/ART/ITEM-000.DAT", entries[7].Size(), entries[7].Digest(),
                                    entries[7].Kinds(), entries[7].Mark());
    std::vector<CatalogueEntry> renamed = entries;
    renamed[0] = With(entries[0], "art/item-000.daa", entries[0].Kinds(), entries[0].Mark());
    std::vector<CatalogueEntry> remarked = entries;
    remarked[0] = With(entries[0], entries[0].Name(), entries[0].Kinds(), 3 - entries[0].Mark());
    for (const auto& list : {fewer, more, swapped, twins, sourceTwins, renamed, remarked})
        EXPECT_EQ(RefusalParam(list), "entries");
    EXPECT_NE(ComputeCatalogueDigest(1, renamed), Catalogue::FixedDigest());
    EXPECT_NE(ComputeCatalogueDigest(1, remarked), Catalogue::FixedDigest());

    EXPECT_THROW(Catalogue(2, 296, std::string(Catalogue::FixedDigest()), entries), ArgumentOutOfRangeError);
    EXPECT_THROW(Catalogue(1, 295, std::string(Catalogue::FixedDigest()), entries), ArgumentOutOfRangeError);
    EXPECT_EQ(RefusalParam(entries), "(accepted)");
    try {
        Catalogue(1, 296, std::string(64, 'a'), entries);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "digest");
    }
}

TEST(BuiltInCatalogueTest, SizesAndFileDigestsStayOutOfTheCanonicalForm) {
    std::vector<CatalogueEntry> entries = BuiltInEntries();
    const CatalogueEntry& e = entries[10];
    entries[10] = CatalogueEntry(e.Name(), e.Source(), e.Size() + 1, std::string(64, 'f'), e.Kinds(), e.Mark());
    EXPECT_EQ(ComputeCatalogueDigest(1, entries), Catalogue::FixedDigest());
    EXPECT_EQ(RefusalParam(entries), "(accepted)");
    EXPECT_FALSE(SameCatalogueEntries(entries, BuiltInCatalogue()->Entries()));
    EXPECT_THROW(ComputeCatalogueDigest(-1, entries), OverflowError);
}

TEST(CatalogueEntryTest, RefusesEachBadField) {
    const std::string digest(64, 'a');
    const struct {
        std::string name, source;
        int64_t size;
        std::string digest;
        std::vector<int32_t> kinds;
        int32_t mark;
        std::string param;
    } cases[] = {
        {"a", "b", 0, digest, {1, 2}, 1, ""},
        {"/a", "b", 0, digest, {1}, 1, "name"},
        {"a", "b/../c", 0, digest, {1}, 1, "source"},
        {"a", "b", -1, digest, {1}, 1, "size"},
        {"a", "b", 0, std::string(64, 'A'), {1}, 1, "digest"},
        {"a", "b", 0, digest, {2, 1}, 1, "kinds"},
        {"a", "b", 0, digest, {1, 1}, 1, "kinds"},
        {"a", "b", 0, digest, {3}, 1, "kinds"},
        {"a", "b", 0, digest, {}, 1, "kinds"},
        {"a", "b", 0, digest, {1, 2, 2}, 1, "kinds"},
        {"a", "b", 0, digest, {2}, 0, "mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        std::string param;
        try {
            CatalogueEntry(c.name, c.source, c.size, c.digest, c.kinds, c.mark);
        } catch (const ArgumentError& error) {
            param = error.ParamName();
        }
        EXPECT_EQ(param, c.param);
    }
}

TEST(CatalogueHolderTest, SelectsEachKindsEntriesForItsOwnRequestOnly) {
    const auto catalogue = BuiltInCatalogue();
    const CatalogueHolder holder(catalogue);
    std::optional<std::vector<CatalogueEntry>> entries;
    const ManifestRequest one = RequestFor(1, *catalogue);
    const ManifestRequest two = RequestFor(2, *catalogue);
    ASSERT_TRUE(holder.TryGetEntriesForKind(&one, 1, entries));
    EXPECT_EQ(entries->size(), 277u);
    ASSERT_TRUE(holder.TryGetEntriesForKind(&two, 2, entries));
    EXPECT_EQ(entries->size(), 284u);
    for (const CatalogueEntry& entry : *entries) EXPECT_TRUE(entry.HasKind(2));

    ManifestRequest crossed = one;
    crossed.FixedParts = ManifestFormat::PartsFor(2);
    ManifestRequest otherTail = one;
    otherTail.TailParts = {"other"};
    ManifestRequest otherVersion = one;
    otherVersion.FormatVersion = two.FormatVersion;
    for (const ManifestRequest* request :
         std::initializer_list<const ManifestRequest*>{&crossed, &otherTail, &otherVersion, &two}) {
        EXPECT_FALSE(holder.TryGetEntriesForKind(request, 1, entries));
        EXPECT_FALSE(entries);
    }
    EXPECT_FALSE(holder.TryGetEntriesForKind(nullptr, 1, entries));
    EXPECT_FALSE(holder.TryGetEntriesForKind(&one, 3, entries));
}

TEST(CatalogueHolderTest, ACatalogueWithoutARequiredNameOrWithAnotherCountSelectsNothing) {
    std::vector<CatalogueEntry> entries = BuiltInEntries();
    const std::string required = std::string(ManifestFormat::PathPrefix) + std::string(ManifestFormat::VersionOne);
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) { return e.Name() == required; });
    ASSERT_NE(it, entries.end());
    // The same place in the byte order, under another name.
    *it = With(*it, "meta/classiB", it->Kinds(), it->Mark());
    const auto withoutVersion = Republished(entries);
    const ManifestRequest one = RequestFor(1, *withoutVersion);
    std::optional<std::vector<CatalogueEntry>> selected;
    EXPECT_FALSE(CatalogueHolder(withoutVersion).TryGetEntriesForKind(&one, 1, selected));
    const ManifestRequest two = RequestFor(2, *withoutVersion);
    EXPECT_TRUE(CatalogueHolder(withoutVersion).TryGetEntriesForKind(&two, 2, selected));

    std::vector<CatalogueEntry> fewer = BuiltInEntries();
    auto both = std::find_if(fewer.begin(), fewer.end(), [](const CatalogueEntry& e) { return e.Kinds().size() == 2; });
    *both = With(*both, both->Name(), {2}, both->Mark());
    EXPECT_FALSE(CatalogueHolder(Republished(fewer)).TryGetEntriesForKind(&one, 1, selected));
}

TEST(CatalogueHolderTest, IsMadeFromACatalogueOrASource) {
    EXPECT_THROW(CatalogueHolder(std::shared_ptr<const Catalogue>()), ArgumentNullError);
    EXPECT_THROW(CatalogueHolder(std::shared_ptr<const ManifestCatalogueSource>()), ArgumentNullError);
    auto components = std::make_shared<const ComponentList>(std::vector<ComponentRecord>{}, std::string(64, 'c'));
    auto source = std::make_shared<const ManifestCatalogueSource>(BuiltInCatalogue(), components);
    const CatalogueHolder holder(source);
    EXPECT_EQ(holder.CatalogueOf(), BuiltInCatalogue());
    EXPECT_EQ(holder.Source(), source);
}

} // namespace CatalogueTests
