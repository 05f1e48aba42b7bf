/*
 * Pins down how a manifest is written, matched and built. The writer tests fix exact bytes, the
 * match tests compare a request's marked names with a catalogue's entries for kind 1 or 2, and the
 * build tests run the whole path under a lease and read back the stamp. The Build struct carries
 * the state those build tests share: a lease fixture, a source and the holder made from it.
 * RequestFor derives a matching request from a catalogue, and most refusal cases then spoil one
 * input of an otherwise good call.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueContentSet.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::CatalogueTesting;

namespace ManifestFormatTests {

const std::string ContentDigest(64, 'd');

// The argument lands in byte 0, which WriteGuid puts out first; the writer test relies on this
// when it expects 7 from Id(7).
StorageId Id(uint8_t first) {
    std::array<uint8_t, 16> bytes{};
    bytes[0] = first;
    bytes[15] = 0xEE;
    return StorageId(bytes);
}

std::shared_ptr<const ManifestCatalogueSource> SourceOf(std::shared_ptr<const Catalogue> catalogue,
                                                        std::vector<ComponentRecord> components) {
    return std::make_shared<const ManifestCatalogueSource>(
        std::move(catalogue), std::make_shared<const ComponentList>(std::move(components), std::string(64, 'c')));
}

std::vector<ComponentRecord> TwoComponents() {
    return {ComponentRecord("engine", std::string(64, '1'), Id(1)),
            ComponentRecord("rules", std::string(64, '2'), Id(2))};
}

// Runs one writer against a fresh stream and returns what it wrote, so each expectation sees that
// writer's bytes alone.
std::vector<uint8_t> Written(const std::function<void(Stream&)>& write) {
    MemoryStream stream;
    write(stream);
    return stream.Bytes();
}

// Members are initialised in declaration order, so source has to stay above holder, which is
// constructed from it. A test that replaces source must also rebuild holder, as the reordered case
// below does.
struct Build {
    LeaseFixture leases;
    std::shared_ptr<const ManifestCatalogueSource> source = SourceOf(BuiltInCatalogue(), TwoComponents());
    CatalogueHolder holder{source};

    // Takes the format pair from the kind, so a caller varies just the kind and the request. Of
    // the numbers 3, 2, 1, the first comes back as the last field of the stamp; they differ so
    // that a mix-up would show.
    ValueOutcome<std::shared_ptr<const ManifestRecord>> Run(int32_t kind, const ManifestRequest& request) {
        const FormatPair pair = ManifestFormat::PairFor(kind);
        return ManifestFormat::BuildManifest(&holder, kind, pair.First, pair.Second, &request, ContentDigest, 3, 2, 1,
                                             leases.lease.get(), &leases.holder, 0);
    }
};

TEST(ManifestWritersTest, WriteTheCanonicalBytes) {
    using Bytes = std::vector<uint8_t>;
    EXPECT_EQ(Written([](Stream& s) { ManifestFormat::WriteText(s, ""); }), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Written([](Stream& s) { ManifestFormat::WriteText(s, "a"); }), (Bytes{1, 0, 0, 0, 0x61}));
    // 2 to the power 32 sets the fifth byte alone, which proves that the low byte goes first and
    // that the upper half is not cut off.
    EXPECT_EQ(Written([](Stream& s) { ManifestFormat::WriteInt64(s, int64_t{1} << 32); }),
              (Bytes{0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Written([](Stream& s) { ManifestFormat::WriteUInt32(s, 0x01020304u); }), (Bytes{4, 3, 2, 1}));
    // A list is its count, then each text with its own four-byte length: 2, then 1 and "a", then 2
    // and "bc".
    EXPECT_EQ(Written([](Stream& s) {
                  ManifestFormat::WriteTextList(s, std::vector<std::string>{"a", "bc"});
              }),
              (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b', 'c'}));
    // Two hex digits make one byte, so 64 characters give 32 bytes; "0f" becomes the first and
    // "a1" the last.
    const Bytes hex = Written([](Stream& s) { ManifestFormat::WriteHex64(s, "0f" + std::string(60, '0') + "a1"); });
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.front(), 0x0F);
    EXPECT_EQ(hex.back(), 0xA1);
    EXPECT_EQ(Written([](Stream& s) { ManifestFormat::WriteGuid(s, Id(7)); }).front(), 7);

    // All the refused writes share one sink, which must still be empty afterwards: a writer checks
    // its value before it puts out a length or any other byte. A partial write would leave bytes
    // that no reader could line up again.
    MemoryStream sink;
    EXPECT_THROW(ManifestFormat::WriteInt32(sink, -1), OverflowError);
    EXPECT_THROW(ManifestFormat::WriteInt64(sink, -1), OverflowError);
    EXPECT_THROW(ManifestFormat::WriteText(sink, "e\xcc\x81"), ArgumentError); // decomposed, not form C
    EXPECT_THROW(ManifestFormat::WriteHex64(sink, std::string(64, 'G')), ArgumentError);
    EXPECT_THROW(ManifestFormat::WriteGuid(sink, StorageId()), ArgumentError);
    EXPECT_EQ(sink.Bytes().size(), 0u);
    EXPECT_THROW(ManifestFormat::RequireKind(0), ArgumentOutOfRangeError);
}

// The counts for the built-in catalogue are fixed here: 277 entries with 146 marked names for kind
// 1, 284 with 153 for kind 2. A change to that catalogue has to change these numbers too.
TEST(ManifestMatchTest, MatchesEachKindsEntriesAndMarkedNamesInOrder) {
    Build build;
    const auto catalogue = BuiltInCatalogue();
    for (const int32_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const ManifestRequest request = RequestFor(kind, *catalogue);
        EXPECT_EQ(request.MarkedNames.size(), kind == 1 ? 146u : 153u);
        const FormatPair pair = ManifestFormat::PairFor(kind);
        std::optional<std::vector<ManifestFormat::ApplicableEntry>> entries;
        ASSERT_TRUE(ManifestFormat::MatchCatalogue(&build.holder, kind, pair.First, pair.Second, &request,
                                                   ContentDigest, 1, 1, 1, entries));
        EXPECT_EQ(entries->size(), kind == 1 ? 277u : 284u);
        // An entry of both kinds keeps its place in the whole catalogue.
        for (const auto& item : *entries) EXPECT_EQ(catalogue->Entries()[item.Index], item.Entry);

        // The same names in another order, one name short, and no names at all: each is refused,
        // so the marked names are compared as a sequence and not as a set.
        ManifestRequest reordered = request;
        std::swap(reordered.MarkedNames[0], reordered.MarkedNames[1]);
        ManifestRequest shorter = request;
        shorter.MarkedNames.pop_back();
        ManifestRequest unmarked = request;
        unmarked.MarkedNames.clear();
        for (const ManifestRequest* refused :
             std::initializer_list<const ManifestRequest*>{&reordered, &shorter, &unmarked})
            EXPECT_FALSE(ManifestFormat::MatchCatalogue(&build.holder, kind, pair.First, pair.Second, refused,
                                                        ContentDigest, 1, 1, 1, entries));
        // The successful match above had filled entries, so finding it empty shows that a failed
        // match clears the result instead of leaving the old one for the caller to use.
        EXPECT_FALSE(entries);
        // From here each call spoils one argument: a zero as the second number, a digest in upper
        // case, then the other kind. 3 - kind turns 1 into 2 and 2 into 1, while the format pair
        // and the request stay those of the first kind.
        EXPECT_FALSE(ManifestFormat::MatchCatalogue(&build.holder, kind, pair.First, pair.Second, &request,
                                                    ContentDigest, 1, 0, 1, entries));
        EXPECT_FALSE(ManifestFormat::MatchCatalogue(&build.holder, kind, pair.First, pair.Second, &request,
                                                    std::string(64, 'D'), 1, 1, 1, entries));
        EXPECT_FALSE(ManifestFormat::MatchCatalogue(&build.holder, 3 - kind, pair.First, pair.Second, &request,
                                                    ContentDigest, 1, 1, 1, entries));
    }
    // A holder built from a bare catalogue has no manifest source, and matching then returns false
    // even though the catalogue and the request agree.
    const CatalogueHolder withoutSource(BuiltInCatalogue());
    const ManifestRequest one = RequestFor(1, *catalogue);
    std::optional<std::vector<ManifestFormat::ApplicableEntry>> entries;
    EXPECT_FALSE(ManifestFormat::MatchCatalogue(&withoutSource, 1, ManifestFormat::FormatName,
                                                ManifestFormat::VersionOne, &one, ContentDigest, 1, 1, 1, entries));
}

TEST(ManifestMatchTest, AKindWithOneApplicableEntryTooFewDoesNotMatch) {
    // Works on a copy of the entries and narrows the first one that serves two kinds to kind 2,
    // which leaves kind 1 with 276 entries instead of 277.
    std::vector<CatalogueEntry> entries = BuiltInCatalogue()->Entries();
    auto both =
        std::find_if(entries.begin(), entries.end(), [](const CatalogueEntry& e) { return e.Kinds().size() == 2; });
    *both = CatalogueEntry(both->Name(), both->Source(), both->Size(), both->Digest(), std::vector<int32_t>{2},
                           both->Mark());
    // The digest is computed again from the changed entries, and the request below is made from
    // the changed catalogue, so neither is out of step with it. What remains to be refused is the
    // count for kind 1.
    const std::string digest = ComputeCatalogueDigest(1, entries);
    const auto catalogue = Catalogue::WithFixedDigest(digest, 1, 296, digest, entries);
    const CatalogueHolder holder(SourceOf(catalogue, {}));
    const ManifestRequest request = RequestFor(1, *catalogue);
    std::optional<std::vector<ManifestFormat::ApplicableEntry>> found;
    EXPECT_FALSE(ManifestFormat::MatchCatalogue(&holder, 1, ManifestFormat::FormatName, ManifestFormat::VersionOne,
                                                &request, ContentDigest, 1, 1, 1, found));
}

// The two builds have separate sources, holders and leases, so equal digests show that the digest
// depends on the content and not on object identity.
TEST(ManifestBuildTest, EqualInputsGiveOneDigestAndTheComponentOrderCounts) {
    Build first;
    Build second;
    const ManifestRequest request = RequestFor(1, *BuiltInCatalogue());
    const auto a = first.Run(1, request);
    const auto b = second.Run(1, request);
    ASSERT_TRUE(a.Succeeded() && b.Succeeded());
    EXPECT_EQ(a.Value()->Stamp.ManifestDigest, b.Value()->Stamp.ManifestDigest);
    EXPECT_EQ(a.Value()->Stamp, (ManifestStamp{1, a.Value()->Stamp.ManifestDigest, ContentDigest, 3}));
    EXPECT_EQ(a.Value()->MarkedNames, request.MarkedNames);
    // Compares shared pointers, so the record must hold the very source object of the build and
    // not an equal copy.
    EXPECT_EQ(a.Value()->Source, first.source);

    Build reordered;
    std::vector<ComponentRecord> components = TwoComponents();
    std::swap(components[0], components[1]);
    reordered.source = SourceOf(BuiltInCatalogue(), components);
    // The holder was constructed from the default source, so assigning source alone would build
    // the old component order again.
    reordered.holder = CatalogueHolder(reordered.source);
    const auto c = reordered.Run(1, request);
    ASSERT_TRUE(c.Succeeded());
    EXPECT_NE(c.Value()->Stamp.ManifestDigest, a.Value()->Stamp.ManifestDigest);

    const auto other = first.Run(2, RequestFor(2, *BuiltInCatalogue()));
    ASSERT_TRUE(other.Succeeded());
    EXPECT_NE(other.Value()->Stamp.ManifestDigest, a.Value()->Stamp.ManifestDigest);
}

// Bad requests, a lease that does not belong to the holder and a missing holder come back as an
// error value; nothing is thrown. An expired deadline travels the same way, with the lease
// holder's own result passed on unchanged.
TEST(ManifestBuildTest, RefusalsAreOutcomesAndTheLeaseCheckStopsTheBuildAtAnyStep) {
    const ManifestRequest request = RequestFor(1, *BuiltInCatalogue());
    const StorageResult kind25 = StorageResult::Kind25Code15();
    {
        Build build;
        ManifestRequest wrong = request;
        wrong.MarkedNames.pop_back();
        EXPECT_EQ(build.Run(1, wrong).Error(), kind25);
        EXPECT_EQ(ManifestFormat::BuildManifest(&build.holder, 1, ManifestFormat::FormatName,
                                                ManifestFormat::VersionOne, &request, ContentDigest, 1, 1, 1,
                                                build.leases.otherLease.get(), &build.leases.holder, 0)
                      .Error(),
                  kind25);
        EXPECT_EQ(ManifestFormat::BuildManifest(&build.holder, 1, ManifestFormat::FormatName,
                                                ManifestFormat::VersionOne, &request, ContentDigest, 1, 1, 1,
                                                build.leases.lease.get(), nullptr, 0)
                      .Error(),
                  kind25);
    }
    const StorageResult stop = StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired);
    // The check runs once at the start, before each of the 277 entries and
    // two components, and once at the end.
    for (const int64_t passing : {0, 1, 200, 278, 279, 280}) {
        SCOPED_TRACE(passing);
        Build build;
        // A new Build for each round starts the count afresh. There are 1 + 277 + 2 + 1 = 281
        // checks, so letting 0 pass stops at the start, 1 at the first entry, 278 and 279 at the
        // two components, and 280 at the final check.
        build.leases.holder.stopWith = stop;
        build.leases.holder.checksBeforeStop = passing;
        EXPECT_EQ(build.Run(1, request).Error(), stop);
    }
    Build build;
    build.leases.holder.stopWith = stop;
    // With 281 checks allowed to pass, the stop result is never reached and the build succeeds.
    // Adding or dropping a check in the build shifts this boundary.
    build.leases.holder.checksBeforeStop = 281;
    EXPECT_TRUE(build.Run(1, request).Succeeded());
}

TEST(ManifestBuildTest, DisposesWhatIsThereInOrder) {
    struct Counted : Disposable {
        std::vector<int>* log;
        int id;
        Counted(std::vector<int>* l, int i) : log(l), id(i) {}
        void Dispose() override { log->push_back(id); }
    };
    // The null between 1 and 3 must be stepped over without ending the loop, and the lone null
    // pointer must add nothing, so the log holds 1 and 3 in list order.
    std::vector<int> log;
    std::vector<std::shared_ptr<Counted>> objects{std::make_shared<Counted>(&log, 1), nullptr,
                                                  std::make_shared<Counted>(&log, 3)};
    ManifestFormat::DisposeAll(objects);
    ManifestFormat::DisposeIfPresent(std::shared_ptr<Counted>());
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

} // namespace ManifestFormatTests
