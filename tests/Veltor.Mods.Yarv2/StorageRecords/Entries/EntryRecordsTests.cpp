/*
 * Checks the rules by which entry records, their progress companions, the pairs of both, key sets
 * and outcomes accept or refuse their parts. The fixture holds parts that agree; tests alter one
 * and call a Create function, which must then throw. Many tests run a table of cases whose label
 * is printed when a case fails. Progress builds the companion that a pair compares with its entry,
 * so the pair tests need both sides to be valid by themselves before they are joined.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryOutcome.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryPair.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/KindKeySet.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"

#include "../RecordBuilders.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace EntryRecordsTests {

using namespace RecordBuilders;
using S = EntryState;
using P = EntryPhase;

// An entry of digest kind 1 or 2 whose parts agree; a test changes one.
class EntryRecordsTest : public RecordTest {
public:
    // Replaces the whole set of parts. The order matters: batches are made from the maps and spans
    // from the batches. A test that changes maps_ or batches_ afterwards leaves the parts derived
    // from them as they were, which is how the parts come to disagree.
    void Use(int32_t kind, MapList maps) {
        kind_ = kind;
        maps_ = std::move(maps);
        batches_ = Batches(kind, maps_);
        spans_ = Spans(batches_);
    }
    // Builds a new record from the members as they are now. The sum is taken from maps_ at the
    // call, so it follows a changed map while batches_ and spans_ do not.
    std::shared_ptr<const ValidatedEntryRecord> Validated() const {
        return ValidatedEntryRecord::Create(kind_, Content(kind_), spans_, batches_, maps_, SumOf(maps_));
    }
    // Sequence 0, no package id, and counts of 1 that match the batches Use makes.
    std::shared_ptr<const SizedEntryRecord> Sized(const std::string& contentDigest = Hex64('d')) const {
        return SizedEntryRecord::Create(0, IdC(), std::nullopt, kind_, Content(kind_), contentDigest, 1, 1, batches_,
                                        maps_, SumOf(maps_));
    }

    int32_t kind_ = 1;
    // The declaration order is the order of initialisation: batches_ reads maps_ and spans_ reads
    // batches_, so these three must not be rearranged.
    MapList maps_{Map('a'), Map('b')};
    BatchList batches_ = Batches(1, maps_);
    SpanList spans_ = Spans(batches_);
};

std::shared_ptr<const EntryRecord> Progress(StageTable stages, int32_t first, int32_t second,
                                            std::optional<StorageResult> error = std::nullopt, int32_t third = 0,
                                            DetailTable details = {}) {
    // The order of the arguments differs from Progress, which puts the rarely needed third count
    // and the details last so that most calls can omit them.
    return EntryRecord::Create(stages, details, first, second, third, std::move(error));
}

StorageResult SomeError() { return StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14); }

TEST_F(EntryRecordsTest, BothDigestKindsBuild) {
    auto first = Validated();
    EXPECT_EQ(first->Spans().size(), 4u);
    // Each call builds a separate record, so equality and hash must rest on the contents and not
    // on the address.
    EXPECT_EQ(*first, *Validated());
    EXPECT_EQ(first->Hash(), Validated()->Hash());
    Use(2, {Map('a', 1), Map('b', 2)});
    auto second = Validated();
    // Two maps again, but digest kind 2 gives 6 spans where kind 1 gave 4.
    EXPECT_EQ(second->Spans().size(), 6u);
    // EntryRecordB takes items in place of spans and still reports the same 6 spans.
    auto b = EntryRecordB::Create(2, Content(2), Items(batches_), batches_, maps_, SumOf(maps_));
    EXPECT_EQ(b->Spans().size(), 6u);
    EXPECT_NE(b->ToString().find("EntryRecordB"), std::string::npos);
    EXPECT_NE(second->ToString().find("ValidatedEntryRecord"), std::string::npos);
}

TEST_F(EntryRecordsTest, EachRuleRefusesTheEntry) {
    struct Case {
        const char* what;
        std::function<void(EntryRecordsTest&)> change;
    };
    const Case cases[] = {
        {"content of the other kind", [](EntryRecordsTest& t) { t.kind_ = 2; }},
        {"a span missing", [](EntryRecordsTest& t) { t.spans_.pop_back(); }},
        {"spans out of order", [](EntryRecordsTest& t) { std::swap(t.spans_[0], t.spans_[1]); }},
        {"four batches", [](EntryRecordsTest& t) { t.batches_.pop_back(); }},
        {"maps out of order", [](EntryRecordsTest& t) { std::swap(t.maps_[0], t.maps_[1]); }},
        {"a map of another summary version", [](EntryRecordsTest& t) { t.maps_[1] = Map('b', 1, 2); }},
        {"batch 2 finished for digest kind 1",
         [](EntryRecordsTest& t) { t.batches_[2] = Finished(ItemKind::Item2, StoreBlobs(ItemKind::Item2)); }},
        {"batch 0 unfinished", [](EntryRecordsTest& t) { t.batches_[0] = Untouched(ItemKind::Item0); }},
        {"batch 4 not one to one with the maps",
         [](EntryRecordsTest& t) { t.batches_[4] = Finished(ItemKind::Item4, MapBlobs({t.maps_[0]})); }},
    };
    for (const Case& c : cases) {
        // Starts every case from parts that agree; without this a change would carry over into the
        // next case.
        Use(1, {Map('a'), Map('b')});
        c.change(*this);
        EXPECT_THROW(Validated(), ArgumentError) << c.what;
    }
    Use(1, {Map('a')});
    // These calls pass arguments that Validated cannot vary. The error type is part of the check:
    // a digest kind outside 1 and 2 is out of range, a null sum is a null argument, while null
    // content counts as an ordinary argument error.
    EXPECT_THROW(ValidatedEntryRecord::Create(3, Content(1), spans_, batches_, maps_, SumOf(maps_)),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(ValidatedEntryRecord::Create(1, nullptr, spans_, batches_, maps_, SumOf(maps_)), ArgumentError);
    EXPECT_THROW(ValidatedEntryRecord::Create(1, Content(1), spans_, batches_, maps_, SumOf(maps_, 1)), ArgumentError);
    EXPECT_THROW(ValidatedEntryRecord::Create(1, Content(1), spans_, batches_, maps_, nullptr), ArgumentNullError);
}

TEST_F(EntryRecordsTest, SizedEntry) {
    auto sized = Sized();
    EXPECT_EQ(sized->ContentDigest(), Hex64('d'));
    EXPECT_EQ(*sized, *Sized());
    std::string upper = Hex64('d');
    // The digest must match in spelling too: an upper-case D in place of d is refused, just as the
    // well-formed digest of the next check is.
    upper[0] = 'D';
    EXPECT_THROW(Sized(upper), ArgumentError);
    EXPECT_THROW(Sized(Hex64('c')), ArgumentError);
    // Varies one argument at a time around the valid values 0, 1, 1 and IdC().
    auto make = [&](int64_t sequence, int32_t first, int32_t second, const std::string& idC) {
        return SizedEntryRecord::Create(sequence, idC, std::nullopt, 1, Content(1), Hex64('d'), first, second, batches_,
                                        maps_, SumOf(maps_));
    };
    // The lowest values allowed are 0 for the sequence and 1 for both counts, so -1, 0 and 0 each
    // lie one below. The package id is refused where the other id belongs, although it is a valid
    // id elsewhere.
    EXPECT_THROW(make(-1, 1, 1, IdC()), ArgumentOutOfRangeError);
    EXPECT_THROW(make(0, 0, 1, IdC()), ArgumentOutOfRangeError);
    EXPECT_THROW(make(0, 1, 0, IdC()), ArgumentOutOfRangeError);
    EXPECT_THROW(make(0, 1, 1, IdP()), ArgumentError);
    // The batches count 1 each; counts of 2 disagree with them.
    EXPECT_THROW(make(0, 2, 1, IdC()), ArgumentError);
    EXPECT_THROW(make(0, 1, 2, IdC()), ArgumentError);
}

TEST(EntryRecordTest, ErrorExactlyWhenIncomplete) {
    struct Case {
        const char* what;
        StageTable stages;
        int32_t first;
        bool withError;
        bool ok;
    };
    StageTable unfinished = Stages();
    // Takes the place of the finished stage of kind 4; the others stay as Stages made them.
    unfinished.insert_or_assign(ItemKind::Item4, StatusTriple(S::State2, P::Phase0, ResultCode::None));
    // An error must be present when the record is incomplete and absent when it is complete. A
    // first count of 0 or an unfinished kind 4 makes it incomplete. The cases try both with and
    // without an error, so a missing error and a surplus one are each refused.
    const Case cases[] = {
        {"first 0 without an error", Stages(), 0, false, false},
        {"first 0 with an error", Stages(), 0, true, true},
        {"first 1, kinds 0 and 4 finished, no error", Stages(), 1, false, true},
        {"first 1, kinds 0 and 4 finished, an error", Stages(), 1, true, false},
        {"kind 4 unfinished without an error", unfinished, 1, false, false},
        {"kind 4 unfinished with an error", unfinished, 1, true, true},
    };
    for (const Case& c : cases) {
        std::optional<StorageResult> error;
        if (c.withError) error = SomeError();
        auto call = [&] { return Progress(c.stages, c.first, 0, error); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
}

TEST(EntryRecordTest, CompletionAndCounts) {
    // Completion has two levels. A first count and the needed stages make a record complete; to be
    // fully complete it also needs the stages of Stages(true) and a second count.
    auto complete = Progress(Stages(true), 1, 0);
    EXPECT_TRUE(complete->IsComplete());
    // Every stage finished that can be, but no second count.
    EXPECT_FALSE(complete->IsFullyComplete());
    EXPECT_TRUE(Progress(Stages(true), 1, 1)->IsFullyComplete());
    EXPECT_FALSE(Progress(Stages(false), 1, 1)->IsFullyComplete());
    EXPECT_FALSE(Progress(Stages(), 0, 0, SomeError())->IsComplete());
    for (int32_t slot = 0; slot < 3; ++slot) {
        // Each count may go up to 256. The first starts at 1 because a record without an error
        // needs one, so testing the other two slots does not trip over the completeness rule.
        int32_t counts[3] = {1, 0, 0};
        counts[slot] = 256;
        EXPECT_NO_THROW(EntryRecord::Create(Stages(), {}, counts[0], counts[1], counts[2], std::nullopt)) << slot;
        counts[slot] = 257;
        EXPECT_THROW(EntryRecord::Create(Stages(), {}, counts[0], counts[1], counts[2], std::nullopt),
                     ArgumentOutOfRangeError)
            << slot;
        counts[slot] = -1;
        EXPECT_THROW(EntryRecord::Create(Stages(), {}, counts[0], counts[1], counts[2], std::nullopt),
                     ArgumentOutOfRangeError)
            << slot;
    }
    EXPECT_EQ(*Progress(Stages(), 1, 0), *Progress(Stages(), 1, 0));
    EXPECT_EQ(Progress(Stages(), 1, 0)->Hash(), Progress(Stages(), 1, 0)->Hash());
    EXPECT_NE(*Progress(Stages(), 1, 0), *Progress(Stages(), 2, 0));
}

TEST(KindKeySetTest, KindsKeysAndPayload) {
    using K = ItemKind;
    auto payload = std::make_shared<int>(7);
    struct Case {
        const char* what;
        std::vector<ItemKind> kinds;
        std::vector<std::string> keys;
        bool ok;
    };
    // Kinds or keys may be missing, but not both. Kinds 0 and 4 are refused, both lists must rise,
    // and a key has 40 hex digits, so one of 64 fails.
    const Case cases[] = {
        {"kinds 1, 2 without keys", {K::Item1, K::Item2}, {}, true},
        {"keys without kinds", {}, {Hex40('a'), Hex40('b')}, true},
        {"nothing at all", {}, {}, false},
        {"kind 0", {K::Item0}, {}, false},
        {"kind 4", {K::Item3, K::Item4}, {}, false},
        {"kinds falling", {K::Item2, K::Item1}, {}, false},
        {"keys falling", {K::Item1}, {Hex40('b'), Hex40('a')}, false},
        {"a key that is no short digest", {K::Item1}, {Hex64('a')}, false},
    };
    for (const Case& c : cases) {
        auto call = [&] { return KindKeySet::Create(c.kinds, c.keys, payload); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
    EXPECT_THROW(KindKeySet::Create({K::Item1}, {}, nullptr), ArgumentNullError);
    EXPECT_EQ(*KindKeySet::Create({K::Item1}, {}, payload), *KindKeySet::Create({K::Item1}, {}, payload));
    // Payloads are compared by identity: two separate integers of value 7 make unequal sets, while
    // sharing one payload makes equal ones.
    EXPECT_NE(*KindKeySet::Create({K::Item1}, {}, payload),
              *KindKeySet::Create({K::Item1}, {}, std::make_shared<int>(7)));
}

TEST_F(EntryRecordsTest, PairsAgreeWithTheirProgress) {
    // Two maps of the first origin: the progress counts them as First.
    Use(1, {Map('a'), Map('b')});
    auto entry = Validated();
    EXPECT_NO_THROW(EntryPairA::Create(entry, Progress(Stages(), 2, 0)));
    // The third count uses up the same 256 places as the maps: 254 leaves room for exactly the two
    // maps here, and the 255 tried below leaves room for one.
    EXPECT_NO_THROW(EntryPairA::Create(entry, Progress(Stages(), 2, 0, std::nullopt, 254)));
    struct Case {
        const char* what;
        std::shared_ptr<const EntryRecord> companion;
    };
    // The entry's batch 1 is untouched, so a companion that shows this stage in State2 contradicts
    // it.
    StageTable kind1Touched = Stages();
    kind1Touched.insert_or_assign(ItemKind::Item1, StatusTriple(S::State2, P::Phase0, ResultCode::None));
    // Each companion is a valid record alone; it is the comparison with the entry that must refuse
    // it.
    const Case cases[] = {
        {"another first count", Progress(Stages(), 1, 0)},
        {"a second count without second-origin maps", Progress(Stages(), 2, 1)},
        {"room for fewer maps", Progress(Stages(), 2, 0, std::nullopt, 255)},
        {"an incomplete companion", Progress(Stages(), 0, 0, SomeError())},
        {"a fully complete companion for digest kind 1", Progress(Stages(true), 2, 0)},
        {"a stage the batch is not in", Progress(kind1Touched, 2, 0)},
    };
    for (const Case& c : cases) EXPECT_THROW(EntryPairA::Create(entry, c.companion), ArgumentError) << c.what;
    EXPECT_THROW(EntryPairA::Create(nullptr, Progress(Stages(), 2, 0)), ArgumentNullError);
    EXPECT_THROW(EntryPairA::Create(entry, nullptr), ArgumentNullError);

    // A map of origin 3 counts on both sides: map a adds 1 to the first count, map b adds 1 to
    // each, which gives the 2 and 1 passed to Progress.
    Use(2, {Map('a', 1), Map('b', 3)});
    auto b = EntryRecordB::Create(2, Content(2), Items(batches_), batches_, maps_, SumOf(maps_));
    auto pair = EntryPairB::Create(b, Progress(Stages(true), 2, 1));
    EXPECT_EQ(*pair, *EntryPairB::Create(b, Progress(Stages(true), 2, 1)));
    // Digest kind 2 asks for a fully complete companion.
    EXPECT_THROW(EntryPairB::Create(b, Progress(Stages(false), 2, 1)), ArgumentError);
}

TEST_F(EntryRecordsTest, PairCarriesAFailedKindsResult) {
    using V = StorageVocabulary;
    auto result =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Code12);
    // The spans are left as they are: the failed batch has no blobs, and the entry still builds
    // with the spans made before.
    batches_[1] = EntryBatch::Create(ItemKind::Item1, S::Failed, P::Phase0, result, {}, 1);
    auto entry = Validated();
    StageTable failed = Stages();
    // The companion has to repeat the failure in full: state, phase and code in the stage table,
    // and the result itself in the details for the same kind.
    failed.insert_or_assign(ItemKind::Item1, StatusTriple(S::Failed, P::Phase0, ResultCode::Code12));
    EXPECT_NO_THROW(EntryPairA::Create(entry, Progress(failed, 2, 0, std::nullopt, 0, {{ItemKind::Item1, result}})));
    auto other =
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Code12);
    // Results made separately from the same parts are equal, so they are compared by value.
    EXPECT_EQ(other, result);
    // The stage without its failure.
    EXPECT_THROW(EntryPairA::Create(entry, Progress(Stages(), 2, 0)), ArgumentError);
}

TEST(EntryOutcomeTest, ThreeShapes) {
    // The entry inside an outcome must be complete, whichever shape holds it; the incomplete one
    // is there to be refused.
    auto complete = Progress(Stages(), 1, 0);
    auto incomplete = Progress(Stages(), 0, 0, SomeError());
    auto completed = EntryOutcome::Completed(complete);
    EXPECT_TRUE(completed->IsCompleted());
    EXPECT_FALSE(completed->IsPending());
    EXPECT_THROW(EntryOutcome::Completed(incomplete), ArgumentError);
    EXPECT_THROW(EntryOutcome::Completed(nullptr), ArgumentError);
    // A pending outcome needs the package id, and an id of the other form is refused. The entry
    // may be null.
    EXPECT_TRUE(EntryOutcome::Pending(IdP(), nullptr)->IsPending());
    // Compares pointers: the outcome holds the very record it was given.
    EXPECT_EQ(EntryOutcome::Pending(IdP(), complete)->Entry(), complete);
    EXPECT_THROW(EntryOutcome::Pending(std::nullopt, nullptr), ArgumentError);
    EXPECT_THROW(EntryOutcome::Pending(IdC(), nullptr), ArgumentError);
    EXPECT_THROW(EntryOutcome::Pending(IdP(), incomplete), ArgumentError);
    EXPECT_EQ(EntryOutcome::PendingWithError(IdP(), nullptr, SomeError())->Error(), SomeError());
    // PendingWithError insists on its error; a pending outcome without one is made by Pending.
    EXPECT_THROW(EntryOutcome::PendingWithError(IdP(), nullptr, std::nullopt), ArgumentNullError);
    EXPECT_EQ(EntryOutcome::Failed(SomeError())->Error(), SomeError());
    EXPECT_THROW(EntryOutcome::Failed(std::nullopt), ArgumentNullError);
    struct Case {
        const char* what;
        bool completed;
        bool pending;
        std::optional<std::string> idP;
        bool withEntry;
        bool withError;
    };
    // Create takes the parts singly, so it can be asked for mixtures that the named functions do
    // not offer. A completed outcome has an entry and neither id nor error; a failed one, with
    // both flags false, has an error and nothing else.
    const Case bad[] = {
        {"completed and pending", true, true, std::nullopt, true, false},
        {"completed with an id", true, false, IdP(), true, false},
        {"completed with an error", true, false, std::nullopt, true, true},
        {"failed with an id", false, false, IdP(), false, true},
        {"failed with an entry", false, false, std::nullopt, true, true},
        {"failed without an error", false, false, std::nullopt, false, false},
    };
    for (const Case& c : bad) {
        std::optional<StorageResult> error;
        if (c.withError) error = SomeError();
        EXPECT_THROW(EntryOutcome::Create(c.completed, c.pending, c.idP, c.withEntry ? complete : nullptr, error),
                     ArgumentError)
            << c.what;
    }
    // The two entries are different objects with equal contents, so outcomes compare their entries
    // by value.
    EXPECT_EQ(*EntryOutcome::Completed(complete), *EntryOutcome::Completed(Progress(Stages(), 1, 0)));
    EXPECT_EQ(EntryOutcome::Failed(SomeError())->Hash(), EntryOutcome::Failed(SomeError())->Hash());
}

} // namespace EntryRecordsTests
