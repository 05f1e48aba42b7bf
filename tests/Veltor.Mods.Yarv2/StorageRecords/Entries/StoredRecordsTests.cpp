#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "../RecordBuilders.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace StoredRecordsTests {

using namespace RecordBuilders;
using S = EntryState;
using P = EntryPhase;

class StoredRecordsTest : public RecordTest {};

struct MapArgs {
    std::string key = Hex40('a');
    int64_t size = 100;
    std::string id = Hex40('a');
    int32_t origin = 1;
    std::shared_ptr<const MapSummary> summary = Summary();
    int32_t first = 1;
    int32_t second = 0;
    int32_t version = 1;
    int32_t measuredAt = 1;
    int64_t extraTextBytes = 0;
    std::string firstDigest = Hex64('1');
};

std::shared_ptr<const StoredMapRecord> MapOf(const MapArgs& a) {
    auto measured = RecordFootprint::Measure(Summary().get(), a.measuredAt);
    return StoredMapRecord::Create(a.key, a.firstDigest, Hex64('2'), a.size, a.id, a.origin, a.summary, a.first,
                                   a.second, a.version, measured->EncodedLength(),
                                   measured->TextBytes() + a.extraTextBytes, measured->TextCount());
}

TEST(StoredMapRecordTest, ChecksInOrder) {
    auto map = MapOf({});
    EXPECT_EQ(map->MapId(), Hex40('a'));
    EXPECT_TRUE(map->HasOriginBit0());
    EXPECT_FALSE(map->HasOriginBit1());
    struct Case {
        const char* what;
        MapArgs args;
        bool ok;
        bool range;
    };
    MapArgs upperKey;
    upperKey.key = Hex40('A');
    MapArgs upperId;
    upperId.id = upperKey.key;
    upperId.key = upperKey.key;
    auto with = [](auto change) {
        MapArgs a;
        change(a);
        return a;
    };
    const Case cases[] = {
        {"a key differing in case", upperKey, false, false},
        {"an id that is no digest", upperId, false, false},
        {"stored size 64 MiB", with([](MapArgs& a) { a.size = 67108864; }), true, false},
        {"stored size one above", with([](MapArgs& a) { a.size = 67108865; }), false, true},
        {"a negative stored size", with([](MapArgs& a) { a.size = -1; }), false, true},
        {"origin 0", with([](MapArgs& a) { a.origin = 0; }), false, true},
        {"origin 3", with([](MapArgs& a) { a.origin = 3; }), true, false},
        {"origin 4", with([](MapArgs& a) { a.origin = 4; }), false, true},
        {"first count 0", with([](MapArgs& a) { a.first = 0; }), false, true},
        {"second count -1", with([](MapArgs& a) { a.second = -1; }), false, true},
        {"version 0", with([](MapArgs& a) {
             a.version = 0;
             a.measuredAt = 1;
         }),
         false, true},
        {"measured at another version", with([](MapArgs& a) { a.version = 2; }), true, false},
        {"one text byte more", with([](MapArgs& a) { a.extraTextBytes = 1; }), false, false},
        {"another summary", with([](MapArgs& a) { a.summary = RecordBuilders::Summary("Other map"); }), false, false},
        {"a short first digest", with([](MapArgs& a) { a.firstDigest = Hex40('1'); }), false, false},
    };
    for (const Case& c : cases) {
        try {
            MapOf(c.args);
            EXPECT_TRUE(c.ok) << c.what;
        } catch (const ArgumentOutOfRangeError&) {
            EXPECT_TRUE(!c.ok && c.range) << c.what;
        } catch (const ArgumentError&) {
            EXPECT_TRUE(!c.ok && !c.range) << c.what;
        }
    }
    EXPECT_THROW(
        StoredMapRecord::Create(Hex40('a'), Hex64('1'), Hex64('2'), 1, Hex40('a'), 1, nullptr, 1, 0, 1, 0, 0, 0),
        ArgumentNullError);
}

TEST(StoredMapRecordTest, EqualityFollowsTheSummaryBytes) {
    EXPECT_EQ(*MapOf({}), *MapOf({}));
    EXPECT_EQ(MapOf({})->Hash(), MapOf({})->Hash());
    MapArgs other;
    other.origin = 2;
    EXPECT_NE(*MapOf({}), *MapOf(other));
    EXPECT_NE(MapOf({})->ToString().find(Hex40('a')), std::string::npos);
}

TEST(NamedBlobRecordTest, Bounds) {
    EXPECT_EQ(Blob("store/head", 2147483648)->Size(), 2147483648);
    EXPECT_THROW(Blob("store/head", 2147483649), ArgumentOutOfRangeError);
    EXPECT_THROW(Blob("store/head", -1), ArgumentOutOfRangeError);
    EXPECT_THROW(Blob("other/head"), ArgumentError);
    EXPECT_THROW(NamedBlobRecord::Create("store/head", 1, Hex64('a'), std::make_shared<int>(1)), ArgumentError);
    EXPECT_FALSE(Blob("store/head")->Extra());
}

TEST(EntryBatchTest, ModesAndFiles) {
    using V = StorageVocabulary;
    auto head = Blob(V::StoreNames[0]);
    auto tail = Blob(V::StoreNames[1]);
    auto failure =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Code12);
    struct Case {
        const char* what;
        int32_t kind;
        S mode;
        P phase;
        std::optional<StorageResult> result;
        BlobList blobs;
        int32_t count;
        bool ok;
    };
    const Case cases[] = {
        {"a finished kind 0", 0, S::State3, P::Phase2, std::nullopt, {head, tail}, 1, true},
        {"mode 3 without files", 0, S::State3, P::Phase2, std::nullopt, {}, 1, false},
        {"mode 2 with a file", 4, S::State2, P::Phase0, std::nullopt, {Blob(HashedEntryName(Hex40('a')))}, 1, false},
        {"files b, a", 0, S::State3, P::Phase2, std::nullopt, {tail, head}, 1, false},
        {"a file twice", 0, S::State3, P::Phase2, std::nullopt, {head, head}, 1, false},
        {"a file of another kind", 2, S::State3, P::Phase2, std::nullopt, {head}, 1, false},
        {"a failed kind 1 with its result", 1, S::Failed, P::Phase0, failure, {}, 1, true},
        {"a failed kind 1 without", 1, S::Failed, P::Phase0, std::nullopt, {}, 1, false},
        {"a result outside mode 1", 1, S::State2, P::Phase0, failure, {}, 1, false},
        {"a pair the kind is never in", 1, S::State3, P::Phase2, std::nullopt, {head}, 1, false},
        {"count 0", 1, S::State0, P::Phase0, std::nullopt, {}, 0, false},
        {"an undefined kind", 5, S::State0, P::Phase0, std::nullopt, {}, 1, false},
        {"an undefined mode", 1, static_cast<S>(4), P::Phase0, std::nullopt, {}, 1, false},
        {"an undefined phase", 1, S::State0, static_cast<P>(3), std::nullopt, {}, 1, false},
    };
    for (const Case& c : cases) {
        auto call = [&] {
            return EntryBatch::Create(static_cast<ItemKind>(c.kind), c.mode, c.phase, c.result, c.blobs, c.count);
        };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
}

TEST(EntryBatchTest, PhaseOneFailsBeforeTheStateTable) {
    // Kind 1 is never in (3, 1) either; the phase check answers first.
    try {
        EntryBatch::Create(ItemKind::Item1, S::State3, P::Phase1, std::nullopt, {}, 1);
        ADD_FAILURE() << "phase 1 passed";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "phase");
    }
}

TEST(EntryBatchTest, AtMostTheFilesTheReaderTakes) {
    BlobList blobs;
    for (int i = 0; i < 4097; ++i) blobs.push_back(Blob(HashedEntryName(fmt::format("{:040x}", i))));
    EXPECT_THROW(EntryBatch::Create(ItemKind::Item4, S::State3, P::Phase2, std::nullopt, blobs, 1),
                 ArgumentOutOfRangeError);
    blobs.pop_back();
    EXPECT_EQ(EntryBatch::Create(ItemKind::Item4, S::State3, P::Phase2, std::nullopt, blobs, 1)->Blobs().size(), 4096u);
}

TEST(EntryBatchTest, EqualityAndText) {
    auto a = Finished(ItemKind::Item0, StoreBlobs(ItemKind::Item0));
    auto b = Finished(ItemKind::Item0, StoreBlobs(ItemKind::Item0));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->Hash(), b->Hash());
    EXPECT_NE(*a, *Finished(ItemKind::Item0, StoreBlobs(ItemKind::Item0), 2));
    EXPECT_NE(a->ToString().find("Blobs = 2"), std::string::npos);
}

TEST_F(StoredRecordsTest, ItemsAndSpans) {
    struct Case {
        const char* what;
        std::string name;
        std::string second;
        int32_t kind;
        int64_t size;
        bool itemOk;
        bool spanOk;
    };
    const std::string blobName = HashedEntryName(Hex40('a'));
    const Case cases[] = {
        {"kind 0", "head", "store/head", 0, 1, true, true},
        {"kind 4", Hex40('a'), blobName, 4, 1, true, true},
        {"size 2 GiB", "head", "store/head", 0, 2147483648, true, true},
        {"size one above", "head", "store/head", 0, 2147483649, false, false},
        {"another kind's name", "maps", "store/head", 0, 1, false, false},
        {"a relative name that is no store name", "head", "files/head", 0, 1, true, false},
        {"another entry's store name", "head", "store/tail", 0, 1, true, false},
        {"a store name that is no relative name", "head", "/store/head", 0, 1, false, false},
        {"kind 4 named by its file", blobName, blobName, 4, 1, false, false},
        {"an undefined kind", "head", "store/head", 5, 1, false, false},
    };
    for (const Case& c : cases) {
        auto kind = static_cast<ItemKind>(c.kind);
        auto item = [&] { return ItemRecord::Create(c.name, c.second, kind, c.size, Hex64('a')); };
        auto span = [&] { return BoundedSpanRecord::Create(c.name, c.second, kind, c.size, Hex64('a')); };
        if (c.itemOk)
            EXPECT_NO_THROW(item()) << c.what;
        else
            EXPECT_THROW(item(), ArgumentError) << c.what;
        if (c.spanOk)
            EXPECT_NO_THROW(span()) << c.what;
        else
            EXPECT_THROW(span(), ArgumentError) << c.what;
    }
    auto span = BoundedSpanRecord::Create("head", "store/head", ItemKind::Item0, 1, Hex64('a'));
    EXPECT_EQ(span->ExpectedName(), "store/head");
    EXPECT_EQ(*span, *BoundedSpanRecord::Create("head", "store/head", ItemKind::Item0, 1, Hex64('a')));
    EXPECT_NE(*span, *BoundedSpanRecord::Create("head", "store/head", ItemKind::Item0, 2, Hex64('a')));
}

} // namespace StoredRecordsTests
