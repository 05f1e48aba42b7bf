#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"

#include "../RecordBuilders.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace RecordChecksTests {

using namespace RecordBuilders;
using S = EntryState;
using P = EntryPhase;

class RecordChecksTest : public RecordTest {};

// The message of the argument error that a call raises, or "" when it
// raises none.
template <typename Call>
std::string MessageOf(Call&& call) {
    try {
        call();
    } catch (const ArgumentError& e) {
        return e.Text();
    }
    return {};
}

TEST(RecordChecksStateTest, AllowedPairsPerKind) {
    struct Case {
        int32_t kind;
        S state;
        P phase;
        bool allowed;
    };
    const Case cases[] = {
        {0, S::State0, P::Phase0, true},  {0, S::State3, P::Phase2, true},   {0, S::Failed, P::Phase0, false},
        {1, S::State3, P::Phase2, false}, {1, S::Failed, P::Phase0, true},   {1, S::State2, P::Phase0, true},
        {2, S::State3, P::Phase2, true},  {2, S::State2, P::Phase2, true},   {2, S::State2, P::Phase0, false},
        {3, S::State2, P::Phase0, true},  {4, S::State2, P::Phase0, true},   {4, S::Failed, P::Phase0, false},
        {5, S::State0, P::Phase0, false}, {-1, S::State0, P::Phase0, false},
    };
    for (const Case& c : cases) {
        auto call = [&] { RecordChecks::RequireAllowedState(static_cast<ItemKind>(c.kind), c.state, c.phase, "p"); };
        if (c.allowed)
            EXPECT_NO_THROW(call()) << c.kind;
        else
            EXPECT_THROW(call(), ArgumentError) << c.kind << " " << static_cast<int>(c.state);
    }
}

TEST(RecordChecksStateTest, ToleratedResults) {
    using K = ResultKind;
    using V = StorageVocabulary;
    struct Case {
        int32_t itemKind;
        K kind;
        int32_t code;
        std::optional<int32_t> value;
        std::optional<std::string> subject;
        bool tolerated;
    };
    const Case cases[] = {
        {1, K::Entry14, 7, 1, std::string(V::Entry1Key), true},
        {1, K::Entry14, 12, 1, std::string(V::Entry1Key), true},
        {1, K::Entry14, 13, 1, std::string(V::Entry1Key), false},
        {1, K::Entry14, 7, 2, std::string(V::Entry1Key), false},
        {1, K::Entry14, 7, std::nullopt, std::string(V::Entry1Key), false},
        {1, K::Entry14, 7, 1, std::nullopt, false},
        {2, K::Entry14, 7, 2, std::string(V::Entry2KeyB), true},
        {3, K::Entry14, 12, 3, std::string(V::Entry3Key), true},
        {3, K::Entry14, 12, 3, std::string(V::Entry1Key), false},
        {2, K::Entry16, 13, 2, std::string(V::Entry2KeyA), true},
        {2, K::Entry16, 13, 2, std::string(V::Entry2KeyB), false},
        {1, K::Entry16, 7, 1, std::string(V::Entry1Key), false},
        {2, K::Entry18, 13, 2, std::string(V::Entry2KeyB), true},
        {2, K::Entry18, 7, 2, std::string(V::Entry2KeyA), false},
        {2, K::Frame, 7, 2, std::string(V::Entry2KeyA), false},
        {0, K::Entry14, 7, 0, std::string(V::Entry0KeyA), false},
    };
    for (const Case& c : cases) {
        std::optional<ItemKind> value;
        if (c.value) value = static_cast<ItemKind>(*c.value);
        auto result = StorageResult::Create(c.kind, value, c.subject, static_cast<ResultCode>(c.code));
        auto call = [&] { RecordChecks::RequireToleratedResult(static_cast<ItemKind>(c.itemKind), result, "r"); };
        if (c.tolerated)
            EXPECT_NO_THROW(call()) << result.ToString();
        else
            EXPECT_THROW(call(), ArgumentError) << result.ToString();
    }
    EXPECT_THROW(RecordChecks::RequireToleratedResult(ItemKind::Item1, std::nullopt, "r"), ArgumentError);
}

TEST_F(RecordChecksTest, ItemNamesAndTheirStoreNames) {
    EXPECT_EQ(RecordChecks::ExpectedStoreName("head", ItemKind::Item0), "store/head");
    EXPECT_EQ(RecordChecks::ExpectedStoreName("maps", ItemKind::Item2), "index/maps");
    EXPECT_EQ(RecordChecks::ExpectedStoreName(Hex40('a'), ItemKind::Item4), HashedEntryName(Hex40('a')));
    // Known, but of another kind; known under another spelling; unknown.
    EXPECT_THROW(RecordChecks::RequireItemName("maps", ItemKind::Item0, "n"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireItemName("Lock", ItemKind::Item3, "n"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireItemName("other", ItemKind::Item1, "n"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireItemName("a/b", ItemKind::Item1, "n"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireItemName("head", static_cast<ItemKind>(7), "n"), ArgumentOutOfRangeError);
    EXPECT_THROW(RecordChecks::RequireItemName(Hex40('A'), ItemKind::Item4, "n"), ArgumentError);
}

TEST(RecordChecksNameTest, StorePaths) {
    const std::string hashed = HashedEntryName(Hex40('b'));
    struct Case {
        std::string name;
        int32_t kind;
        bool ok;
    };
    const Case cases[] = {
        {"store/head", 0, true},
        {"store/tail", 0, true},
        {"index/maps", 2, true},
        {"index/packages", 2, true},
        {hashed, 4, true},
        {"store/head", 2, false},
        {"store/other", 0, false},
        {"/head", 0, false},
        {"store/head/x", 0, false},
        {"storehead", 0, false},
        {"blobs/" + Hex40('b'), 4, false},
        {hashed, 0, false},
        {"manifest.dat", 1, false},
        {"blobs/" + Hex40('B') + ".dat", 4, false},
    };
    for (const Case& c : cases) {
        auto call = [&] { RecordChecks::RequireStorePath(c.name, static_cast<ItemKind>(c.kind), "blobs"); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.name;
        else
            EXPECT_THROW(call(), ArgumentError) << c.name;
    }
}

TEST(RecordChecksNameTest, NamesLieInTheFoldersOfTheirKinds) {
    const std::vector<ItemKind> kinds{ItemKind::Item0, ItemKind::Item2};
    EXPECT_NO_THROW(RecordChecks::RequireNamesInKinds(kinds, {"store/head", "index/maps/x"}, "names"));
    std::string unknown = MessageOf([&] { RecordChecks::RequireNamesInKinds(kinds, {"other/x"}, "names"); });
    std::string untouched = MessageOf([&] { RecordChecks::RequireNamesInKinds(kinds, {"manifest/x"}, "names"); });
    EXPECT_FALSE(unknown.empty());
    EXPECT_FALSE(untouched.empty());
    EXPECT_NE(unknown, untouched);
    // A name in no folder is the library's own range error, nothing else.
    EXPECT_THROW(RecordChecks::RequireNamesInKinds(kinds, {"store"}, "names"), ArgumentOutOfRangeError);
}

TEST(RecordChecksListTest, SortedKeysAndBlobs) {
    EXPECT_EQ(RecordChecks::RequireSortedKeys({Hex40('a'), Hex40('b')}, "k").size(), 2u);
    EXPECT_TRUE(RecordChecks::RequireSortedKeys({}, "k").empty());
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {Hex40('b'), Hex40('a')}, {Hex40('a'), Hex40('a')}, {Hex64('a')}, {Hex40('A')}})
        EXPECT_THROW(RecordChecks::RequireSortedKeys(bad, "k"), ArgumentError);
    auto a = Blob("store/head");
    auto b = Blob("store/tail");
    EXPECT_EQ(RecordChecks::RequireSortedBlobs({a, b}, "b").size(), 2u);
    EXPECT_THROW(RecordChecks::RequireSortedBlobs({b, a}, "b"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireSortedBlobs({a, a}, "b"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireSortedBlobs({a, nullptr}, "b"), ArgumentError);
}

TEST(RecordChecksListTest, OneBatchPerKind) {
    BatchList batches = Batches(1, {Map('a')});
    EXPECT_EQ(RecordChecks::RequireBatchPerKind(batches, "s").size(), 5u);
    BatchList four(batches.begin(), batches.begin() + 4);
    EXPECT_THROW(RecordChecks::RequireBatchPerKind(four, "s"), ArgumentError);
    BatchList swapped = batches;
    std::swap(swapped[1], swapped[3]);
    EXPECT_THROW(RecordChecks::RequireBatchPerKind(swapped, "s"), ArgumentError);
    // Five batches in kind order are enough here; the states come later.
    EXPECT_THROW(RecordChecks::RequireBatchStates(1, four, {Map('a')}, "s"), IndexOutOfRangeError);
}

TEST(RecordChecksListTest, SortedMapsAtMost256) {
    auto a = Map('a');
    auto b = Map('b');
    EXPECT_EQ(RecordChecks::RequireSortedMaps({a, b}, "m").size(), 2u);
    MapList many(257, a);
    std::string tooMany = MessageOf([&] { RecordChecks::RequireSortedMaps(many, "m"); });
    std::string doubled = MessageOf([&] { RecordChecks::RequireSortedMaps({a, a}, "m"); });
    std::string descending = MessageOf([&] { RecordChecks::RequireSortedMaps({b, a}, "m"); });
    EXPECT_FALSE(tooMany.empty());
    EXPECT_FALSE(doubled.empty());
    EXPECT_NE(tooMany, doubled);
    EXPECT_EQ(descending, doubled);
}

TEST_F(RecordChecksTest, SpansOrderedByKindAndNameWithUniqueStoreNames) {
    auto head = BoundedSpanRecord::Create("head", "store/head", ItemKind::Item0, 1, Hex64('a'));
    auto tail = BoundedSpanRecord::Create("tail", "store/tail", ItemKind::Item0, 1, Hex64('a'));
    auto maps = BoundedSpanRecord::Create("maps", "index/maps", ItemKind::Item2, 1, Hex64('a'));
    auto blob = BoundedSpanRecord::Create(Hex40('a'), HashedEntryName(Hex40('a')), ItemKind::Item4, 1, Hex64('a'));
    EXPECT_EQ(RecordChecks::CollectSpans({head, tail, maps, blob}, "s").size(), 4u);
    struct Case {
        const char* what;
        SpanList spans;
    };
    const Case cases[] = {
        {"equal kind and name", {head, head}},
        {"names falling within a kind", {tail, head}},
        {"kinds falling", {maps, head}},
        {"an absent span", {head, nullptr}},
    };
    for (const Case& c : cases) EXPECT_THROW(RecordChecks::CollectSpans(c.spans, "s"), ArgumentError) << c.what;
    EXPECT_THROW(RecordChecks::CollectSpans(SpanList(4097, head), "s"), ArgumentError);
    // Equal unique values under rising keys.
    auto a = ItemRecord::Create("head", "files/x", ItemKind::Item0, 1, Hex64('a'));
    auto b = ItemRecord::Create("tail", "files/x", ItemKind::Item0, 1, Hex64('a'));
    EXPECT_THROW(RecordChecks::CollectSpansB({a, b}, "s"), ArgumentError);
    auto c = ItemRecord::Create("tail", "files/y", ItemKind::Item0, 1, Hex64('a'));
    EXPECT_EQ(RecordChecks::CollectSpansB({a, c}, "s").size(), 2u);
}

TEST(RecordChecksWholeTest, FootprintSumAndVersions) {
    MapList maps{Map('a'), Map('b')};
    EXPECT_NO_THROW(RecordChecks::RequireFootprintSum(maps, SumOf(maps).get(), "f"));
    EXPECT_NO_THROW(RecordChecks::RequireFootprintSum({}, RecordFootprint::Create(0, 0, 0).get(), "f"));
    EXPECT_THROW(RecordChecks::RequireFootprintSum(maps, SumOf(maps, 1).get(), "f"), ArgumentError);
    EXPECT_THROW(RecordChecks::RequireFootprintSum(maps, nullptr, "f"), ArgumentNullError);
    EXPECT_NO_THROW(RecordChecks::RequireSummaryVersions(*Content(1, 1), maps, "m"));
    EXPECT_THROW(RecordChecks::RequireSummaryVersions(*Content(1, 2), maps, "m"), ArgumentError);
}

TEST(RecordChecksWholeTest, BatchStatesAndOrigins) {
    struct Case {
        const char* what;
        int32_t digestKind;
        std::vector<int32_t> origins;
        S middleState;
        bool ok;
    };
    const Case cases[] = {
        {"kind 1 with a first-origin map", 1, {1}, S::State0, true},
        {"kind 1 needs a first-origin map", 1, {2}, S::State0, false},
        {"kind 1, batch 2 in state 2 and a second-origin map", 1, {1, 3}, S::State2, false},
        {"the same without that map", 1, {1}, S::State2, true},
        {"kind 1, second origin, batch 2 untouched", 1, {3}, S::State0, true},
        {"kind 2 needs both origins", 2, {1}, S::State3, false},
        {"kind 2 with both", 2, {1, 2}, S::State3, true},
        {"kind 2 with batch 2 unfinished", 2, {1, 2}, S::State0, false},
    };
    for (const Case& c : cases) {
        MapList maps;
        char id = 'a';
        for (int32_t origin : c.origins) maps.push_back(Map(id++, origin));
        BatchList batches = Batches(c.digestKind, maps);
        if (c.middleState == S::State2)
            batches[2] = EntryBatch::Create(ItemKind::Item2, S::State2, P::Phase2, std::nullopt, {}, 1);
        else if (c.middleState == S::State0)
            batches[2] = Untouched(ItemKind::Item2);
        auto call = [&] { RecordChecks::RequireBatchStates(c.digestKind, batches, maps, "s"); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
}

TEST(RecordChecksWholeTest, FinishedAndUntouchedBatches) {
    using V = StorageVocabulary;
    EXPECT_TRUE(RecordChecks::IsFinishedBatch(*Finished(ItemKind::Item0, StoreBlobs(ItemKind::Item0))));
    EXPECT_FALSE(RecordChecks::IsFinishedBatch(*Finished(ItemKind::Item0, {Blob(V::StoreNames[0])})));
    EXPECT_TRUE(RecordChecks::IsFinishedBatch(*Finished(ItemKind::Item4, MapBlobs({Map('a')}))));
    EXPECT_FALSE(RecordChecks::IsFinishedBatch(*Untouched(ItemKind::Item4)));
    EXPECT_TRUE(RecordChecks::IsUntouchedBatch(*Untouched(ItemKind::Item1)));
    auto failed = EntryBatch::Create(
        ItemKind::Item1, S::Failed, P::Phase0,
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Malformed),
        {}, 1);
    EXPECT_TRUE(RecordChecks::IsUntouchedBatch(*failed));
    EXPECT_TRUE(RecordChecks::IsMiddleBatchValid(1, *Untouched(ItemKind::Item2)));
    EXPECT_FALSE(RecordChecks::IsMiddleBatchValid(2, *Untouched(ItemKind::Item2)));
}

TEST(RecordChecksWholeTest, BatchFourMatchesTheMaps) {
    MapList maps{Map('a'), Map('b')};
    BatchList batches = Batches(1, maps);
    EXPECT_NO_THROW(RecordChecks::RequireBatchMatchesMaps(batches, maps, "s"));
    std::string count = MessageOf([&] { RecordChecks::RequireBatchMatchesMaps(batches, {maps[0]}, "s"); });
    MapList resized{maps[0], Map('b', 1, 1, 99)};
    std::string member = MessageOf([&] { RecordChecks::RequireBatchMatchesMaps(batches, resized, "s"); });
    EXPECT_FALSE(count.empty());
    EXPECT_FALSE(member.empty());
    EXPECT_NE(count, member);
    EXPECT_NO_THROW(RecordChecks::RequireBatchCounts(Batches(1, maps, 3, 7), 3, 7, "s"));
    EXPECT_THROW(RecordChecks::RequireBatchCounts(Batches(1, maps, 3, 7), 7, 3, "s"), ArgumentError);
}

TEST_F(RecordChecksTest, BlobsMatchItemsOneToOne) {
    MapList maps{Map('a'), Map('b')};
    BatchList batches = Batches(2, maps);
    SpanList spans = Spans(batches);
    ASSERT_EQ(spans.size(), 6u);
    EXPECT_NO_THROW(RecordChecks::MatchBlobsToItems(spans, batches, "s"));
    EXPECT_NO_THROW(RecordChecks::MatchBlobsToItems(Items(batches), batches, "s"));
    SpanList fewer(spans.begin(), spans.end() - 1);
    EXPECT_THROW(RecordChecks::MatchBlobsToItems(fewer, batches, "s"), ArgumentError);
    SpanList more = spans;
    more.push_back(spans.back());
    EXPECT_THROW(RecordChecks::MatchBlobsToItems(more, batches, "s"), ArgumentError);
    SpanList resized = spans;
    resized[0] = BoundedSpanRecord::Create("head", "store/head", ItemKind::Item0, 11, Hex64('a'));
    EXPECT_THROW(RecordChecks::MatchBlobsToItems(resized, batches, "s"), ArgumentError);
}

TEST(RecordChecksTableTest, StageAndDetailTables) {
    using V = StorageVocabulary;
    StageTable stages = Stages();
    EXPECT_EQ(RecordChecks::BuildStageTable(stages, "s"), stages);
    StageTable missing = stages;
    missing.erase(ItemKind::Item3);
    EXPECT_THROW(RecordChecks::BuildStageTable(missing, "s"), ArgumentError);
    StageTable extra = stages;
    extra.emplace(static_cast<ItemKind>(5), StatusTriple(S::State0, P::Phase0, ResultCode::None));
    EXPECT_THROW(RecordChecks::BuildStageTable(extra, "s"), ArgumentError);
    StageTable coded = stages;
    coded.insert_or_assign(ItemKind::Item1, StatusTriple(S::State2, P::Phase0, ResultCode::Malformed));
    EXPECT_THROW(RecordChecks::BuildStageTable(coded, "s"), ArgumentError);

    StageTable failed = stages;
    failed.insert_or_assign(ItemKind::Item1, StatusTriple(S::Failed, P::Phase0, ResultCode::Code12));
    auto result =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Code12);
    EXPECT_EQ(RecordChecks::BuildDetailTable(failed, {{ItemKind::Item1, result}}, "d").size(), 1u);
    EXPECT_THROW(RecordChecks::BuildDetailTable(failed, {}, "d"), ArgumentError);
    // A detail for a kind whose stage is not failed.
    EXPECT_THROW(RecordChecks::BuildDetailTable(stages, {{ItemKind::Item1, result}}, "d"), ArgumentError);
    auto otherCode =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Malformed);
    EXPECT_THROW(RecordChecks::BuildDetailTable(failed, {{ItemKind::Item1, otherCode}}, "d"), ArgumentError);
}

class CrossCheckTest : public RecordTest {
protected:
    std::shared_ptr<const SizedEntryRecord> Sized(const std::optional<std::string>& idP, int64_t sequence = 3) {
        return SizedEntryRecord::Create(sequence, IdC(), idP, 1, Content(1), Hex64('d'), 1, 1, batches_, maps_,
                                        SumOf(maps_));
    }
    MapList maps_{Map('a')};
    BatchList batches_ = Batches(1, maps_);
};

TEST_F(CrossCheckTest, JournalRecordsAgainstTheEntry) {
    auto sized = Sized(IdP('1'));
    auto head = JournalHead::Create(1, Journal(3), 3, IdC(), Hex64('a'), Hex64('b'));
    EXPECT_TRUE(RecordChecks::CrossCheckJournalHead(head.get(), sized.get()).Succeeded());
    auto laterHead = JournalHead::Create(1, Journal(4), 4, IdC(), Hex64('a'), Hex64('b'));
    StorageOutcome headMismatch = RecordChecks::CrossCheckJournalHead(laterHead.get(), sized.get());
    ASSERT_FALSE(headMismatch.Succeeded());
    EXPECT_EQ(headMismatch.Error(), StorageResult::Create(ResultKind::Frame, {}, {}, ResultCode::Code16));

    auto journal = [&](const std::optional<std::string>& idP) {
        return JournalEntry::Create(1, JournalEntryKind::Install, 3, true, Journal(2), Journal(3), IdC(), idP,
                                    {ItemKind::Item0}, {"store/head"});
    };
    EXPECT_TRUE(RecordChecks::CrossCheckJournalEntry(journal(IdP('1')).get(), sized.get()).Succeeded());
    for (const std::optional<std::string>& idP : {std::optional<std::string>(IdP('2')), std::optional<std::string>()}) {
        StorageOutcome mismatch = RecordChecks::CrossCheckJournalEntry(journal(idP).get(), sized.get());
        ASSERT_FALSE(mismatch.Succeeded());
        EXPECT_EQ(mismatch.Error().Kind(), ResultKind::Frame);
        EXPECT_EQ(mismatch.Error().Code(), ResultCode::Code17);
    }
    EXPECT_TRUE(
        RecordChecks::CrossCheckJournalEntry(journal(std::nullopt).get(), Sized(std::nullopt).get()).Succeeded());
    EXPECT_THROW(RecordChecks::CrossCheckJournalEntry(nullptr, sized.get()), ArgumentNullError);
    EXPECT_THROW(RecordChecks::CrossCheckJournalHead(head.get(), nullptr), ArgumentNullError);
}

TEST_F(CrossCheckTest, ValidatedRecordAgainstTheEntry) {
    auto sized = Sized(std::nullopt);
    auto same = ValidatedEntryRecord::Create(1, Content(1), Spans(batches_), batches_, maps_, SumOf(maps_));
    EXPECT_TRUE(RecordChecks::CrossCheckEntryRecords(same.get(), sized.get()).Succeeded());
    MapList otherMaps{Map('b')};
    BatchList otherBatches = Batches(1, otherMaps);
    auto other =
        ValidatedEntryRecord::Create(1, Content(1), Spans(otherBatches), otherBatches, otherMaps, SumOf(otherMaps));
    StorageOutcome mismatch = RecordChecks::CrossCheckEntryRecords(other.get(), sized.get());
    ASSERT_FALSE(mismatch.Succeeded());
    EXPECT_EQ(mismatch.Error(), StorageResult::Create(ResultKind::Frame, {}, {}, ResultCode::Code15));
}

TEST(RecordChecksEqualityTest, MembersAndAbsentElements) {
    EXPECT_TRUE(RecordChecks::OptionalResultEquals(std::nullopt, std::nullopt));
    auto r = StorageResult::Create(ResultKind::Frame, {}, {}, ResultCode::Malformed);
    EXPECT_FALSE(RecordChecks::OptionalResultEquals(r, std::nullopt));
    EXPECT_TRUE(RecordChecks::OptionalResultEquals(r, r));
    EXPECT_THROW(RecordChecks::DigestRecordEquals(nullptr, Content(1).get()), NullReferenceError);
    EXPECT_THROW(RecordChecks::FootprintEquals(SumOf({}).get(), nullptr), NullReferenceError);
    EXPECT_THROW(RecordChecks::MapListEquals({nullptr}, {Map('a')}), NullReferenceError);
    EXPECT_FALSE(RecordChecks::DigestRecordEquals(Content(1).get(), Content(1, 2).get()));
    // Summaries compare by their bytes at each map's own version.
    EXPECT_TRUE(RecordChecks::MapListEquals({Map('a')}, {Map('a')}));
    EXPECT_FALSE(RecordChecks::MapListEquals({Map('a', 1, 1)}, {Map('a', 1, 2)}));
    EXPECT_FALSE(RecordChecks::BatchListEquals(Batches(1, {Map('a')}), Batches(1, {Map('b')})));
    EXPECT_TRUE(RecordChecks::BatchListEquals(Batches(1, {Map('a')}), Batches(1, {Map('a')})));
}

} // namespace RecordChecksTests
