/*
 * Checks that ImpactRecorder numbers the effects and sounds it is told about, finds them again by
 * place and writes them to a trace ring. The tests build their own recorder and ring and use the
 * calls ending in Core, so they share no state with each other. Recording returns an id; that id
 * later attaches the created effect to its entry, and an earlier id limits a query to what came
 * after it.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Veltor::Common {
namespace ImpactRecorderTests {

// Only names the attached effect; never dereferenced.
const WorldEffect* FakeEffect(int& slot) { return reinterpret_cast<const WorldEffect*>(&slot); }

// Returned by value, so the records outlive the snapshot they were taken from.
std::vector<TraceRecord> Traced(TraceEventRing& ring) { return ring.SnapshotCore().Records; }

TEST(ImpactRecorderTest, OnlyATrueSwitchValueTurnsItOn) {
    struct Case {
        const char* value;
        bool on;
    };
    // Surrounding spaces and letter case are ignored, but the word has to be "true": "1" and "yes"
    // leave the recorder off, as does a null pointer.
    const Case cases[] = {{nullptr, false}, {"", false},    {"1", false},    {"yes", false},
                          {"false", false}, {"true", true}, {" TRUE ", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ImpactRecorder::SwitchEnables(c.value), c.on) << (c.value ? c.value : "unset");
}

TEST(ImpactRecorderTest, OffItHandsOutNoIdsAndKeepsNothing) {
    TraceEventRing ring(64);
    ImpactRecorder recorder(false, ring);
    const Int3Position at(100, 200, 0);
    int slot = 0;
    // 0 means that nothing was recorded. Real ids begin at 1, so the two cannot be confused.
    EXPECT_EQ(recorder.RecordEffectCore("explosion", "big", at, 3), 0);
    EXPECT_EQ(recorder.RecordSoundCore("boom", at, 3, nullptr, false), 0);
    recorder.AttachEffectCore(1, FakeEffect(slot), 4);
    EXPECT_EQ(recorder.LastIdCore(), 0);
    RecordedImpacts found = recorder.QueryCore(0, at);
    EXPECT_TRUE(found.Effects().empty());
    EXPECT_TRUE(found.Sounds().empty());
    EXPECT_TRUE(Traced(ring).empty());
}

TEST(ImpactRecorderTest, EntriesShareOneSequenceOfIdsAndAreTraced) {
    TraceEventRing ring(64);
    ImpactRecorder recorder(true, ring);
    const Int3Position at(-5, 7, 12);
    // Effects and sounds draw from the same counter, so the sound recorded next gets 2 and not
    // another 1.
    EXPECT_EQ(recorder.RecordEffectCore("explosion", "big", at, 3), 1);
    EXPECT_EQ(recorder.RecordSoundCore("boom", at, 4, nullptr, true), 2);
    EXPECT_EQ(recorder.LastIdCore(), 2);

    const std::vector<TraceRecord> traced = Traced(ring);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0].Category, TraceCategory::ImpactEffect);
    // Pins the number behind the name, so reordering the categories would fail here.
    EXPECT_EQ(static_cast<int32_t>(traced[0].Category), 6);
    // The id is part of the text, which links a trace line to its entry.
    EXPECT_EQ(traced[0].Name, "impact effect|1|explosion|big");
    EXPECT_EQ(traced[0].FirstValue, 3);
    // The height of 12 is not part of the packed value; X and Y fill its 64 bits.
    EXPECT_EQ(traced[0].SecondValue, ImpactRecorder::PackPosition(-5, 7));
    EXPECT_EQ(traced[1].Category, TraceCategory::Sound);
    // The sound was recorded with a null fourth argument and a true fifth, and its text ends in
    // both "silent" and "flagged".
    EXPECT_EQ(traced[1].Name, "impact sound|2|boom|silent|flagged");
    EXPECT_EQ(traced[1].FirstValue, 4);
}

TEST(ImpactRecorderTest, PackedPositionsPutXHighAndYUnsignedLow) {
    EXPECT_EQ(ImpactRecorder::PackPosition(1, 2), (int64_t{1} << 32) | 2);
    // Y is widened as an unsigned number. With its sign kept, -1 would fill the upper half with
    // ones as well and spoil X.
    EXPECT_EQ(ImpactRecorder::PackPosition(0, -1), int64_t{0xFFFFFFFF});
    EXPECT_EQ(ImpactRecorder::PackPosition(-1, 0), static_cast<int64_t>(0xFFFFFFFF00000000ull));
}

TEST(ImpactRecorderTest, AttachingSetsTheEntryOnceAndIgnoresUnknownIds) {
    TraceEventRing ring(64);
    ImpactRecorder recorder(true, ring);
    const Int3Position at(10, 10, 0);
    int slot = 0;
    const int64_t id = recorder.RecordEffectCore("explosion", "small", at, 1);
    const std::size_t tracedBefore = Traced(ring).size();

    // Three calls that must do nothing: an id not handed out yet, the id 0 that stands for no
    // entry, and a null effect for a real entry. The trace does not grow, and the attached tick
    // stays at -1, which marks an entry without an effect.
    recorder.AttachEffectCore(id + 5, FakeEffect(slot), 2);
    recorder.AttachEffectCore(0, FakeEffect(slot), 2);
    recorder.AttachEffectCore(id, nullptr, 2);
    EXPECT_EQ(Traced(ring).size(), tracedBefore);
    EXPECT_EQ(recorder.QueryCore(0, at).Effects().at(0).AttachedTick(), -1);

    // The refused calls have not used up the entry. Attaching fills in the effect and its tick,
    // keeps the recorded tick of 1 and adds one line to the trace.
    recorder.AttachEffectCore(id, FakeEffect(slot), 2);
    const RecordedEffect entry = recorder.QueryCore(0, at).Effects().at(0);
    EXPECT_EQ(entry.Effect(), FakeEffect(slot));
    EXPECT_EQ(entry.AttachedTick(), 2);
    EXPECT_EQ(entry.RecordedTick(), 1);
    const std::vector<TraceRecord> traced = Traced(ring);
    ASSERT_EQ(traced.size(), tracedBefore + 1);
    EXPECT_EQ(traced.back().Name, "impact effect created|1|explosion|small");
    EXPECT_EQ(traced.back().FirstValue, 2);
}

TEST(ImpactRecorderTest, AQueryFindsTheEntriesAfterTheIdAtExactlyThatPlace) {
    TraceEventRing ring(64);
    ImpactRecorder recorder(true, ring);
    const Int3Position at(10, 20, 0);
    recorder.RecordEffectCore("explosion", "old", at, 1);
    // The last id serves as a marker: the query returns entries with a higher id, so "old" (1) is
    // left out although its place matches.
    const int64_t before = recorder.LastIdCore();
    recorder.RecordEffectCore("explosion", "new", at, 2);
    // Differs from the queried place in height alone, by 1, and must still not match. The second
    // "boom" is off by 1 in X for the same reason.
    recorder.RecordEffectCore("explosion", "elsewhere", Int3Position(10, 20, 1), 2);
    recorder.RecordSoundCore("boom", at, 2, nullptr, false);
    recorder.RecordSoundCore("boom", Int3Position(11, 20, 0), 2, nullptr, false);

    const RecordedImpacts found = recorder.QueryCore(before, at);
    ASSERT_EQ(found.Effects().size(), 1u);
    EXPECT_EQ(found.Effects()[0].Sequence(), "new");
    ASSERT_EQ(found.Sounds().size(), 1u);
    EXPECT_EQ(found.Sounds()[0].Sound(), "boom");
    // The ids run old 1, new 2, elsewhere 3, then the two sounds 4 and 5, so this is the one at
    // the right place.
    EXPECT_EQ(found.Sounds()[0].Id(), 4);
}

TEST(ImpactRecorderTest, IdsStayUniqueAcrossThreads) {
    TraceEventRing ring(16);
    ImpactRecorder recorder(true, ring);
    const Int3Position at(0, 0, 0);
    {
        // A jthread joins when it is destroyed, so the end of this block waits for all four
        // threads. The checks below therefore read a recorder that no longer changes.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t) {
            // The counter t is copied because the loop changes it while the threads run; the
            // recorder is shared by reference on purpose.
            threads.emplace_back([&recorder, at, t] {
                for (int i = 0; i < 250; ++i) {
                    // Neighbouring threads begin with different kinds, so effects and sounds
                    // compete for the shared counter.
                    if ((i + t) % 2 == 0)
                        recorder.RecordEffectCore("e", "s", at, i);
                    else
                        recorder.RecordSoundCore("s", at, i, nullptr, false);
                }
            });
        }
    }
    EXPECT_EQ(recorder.LastIdCore(), 1000);
    const RecordedImpacts all = recorder.QueryCore(0, at);
    // One slot per id, with slot 0 unused. 4 * 250 = 1000 calls were made, so if two had received
    // the same id, some slot from 1 to 1000 would stay false. An id above 1000 would make at()
    // throw.
    std::vector<bool> seen(1001, false);
    for (const RecordedEffect& e : all.Effects()) seen.at(static_cast<std::size_t>(e.Id())) = true;
    for (const RecordedSound& s : all.Sounds()) seen.at(static_cast<std::size_t>(s.Id())) = true;
    for (int64_t id = 1; id <= 1000; ++id) EXPECT_TRUE(seen[static_cast<std::size_t>(id)]) << id;
}

} // namespace ImpactRecorderTests
} // namespace Veltor::Common
