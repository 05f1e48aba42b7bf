/*
 * Records effects and sounds into a trace ring and checks how ImpactTrace judges them against a
 * scenario definition. The usual path is to take a mark from one snapshot, fire events, take a
 * second snapshot and build a record from the events after the mark. The mark has to come before
 * the firing, since it decides which events count. The fixture tests go through the recorder;
 * later ones compose snapshots by hand, and the last one checks the pairing of event ids without
 * any trace.
 */
#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ImpactTraceTests {

using Common::ImpactRecorder;
using Common::ImpactTraceLabels;

// Stands for a sound that has started and goes on playing. The recorder is given one where a sound
// should count as audible; a null pointer in its place is traced as not playing, which the silent
// case below relies on.
class StillSound final : public PlayingSoundApi {
public:
    float Volume() const override { return 1.0f; }
    void SetVolume(float) override {}
    float PositionSeconds() const override { return 0.0f; }
    bool Finished() const override { return false; }
    void MoveTo(Int3Position) override {}
};

// Only names the attached effect; never dereferenced.
const WorldEffect* FakeEffect(int& slot) { return reinterpret_cast<const WorldEffect*>(&slot); }

// The negative Y matters: sign-extended into a 64-bit location key, it would overwrite the half
// that holds X.
const Int3Position Target(3, -1, 0);
constexpr int32_t StartFrame = 100;

// A recorder on a ring of its own, firing the effects of a definition as a
// weapon's impact would.
class RecordedImpact : public ::testing::Test {
protected:
    explicit RecordedImpact(int32_t capacity = 256) : ring_(capacity), recorder_(true, ring_) {}

    // Each part leaves two effect events, recorded and attached, and one sound event per expected
    // text. A primary list of four parts with one text therefore writes 4 * 2 + 1 = 9 events, the
    // number the small-ring test counts on.
    void Fire(const ScenarioDefinition& definition, bool alternate, Int3Position at = Target) {
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            const int32_t tick = StartFrame + part.TickOffset();
            const int64_t id = recorder_.RecordEffectCore(part.Kind(), part.Value(), at, tick);
            // The id returned above ties the attachment to its effect, so the effect has to be
            // recorded first.
            recorder_.AttachEffectCore(id, FakeEffect(slot_), tick);
            for (const std::string& sound : part.ExpectedTexts())
                recorder_.RecordSoundCore(sound, at, tick, std::make_shared<StillSound>(), false);
        }
    }

    // Call this before Fire; events already in the ring when the mark is taken are left out of the
    // record.
    TraceMark Mark() {
        const TraceSnapshot snapshot = ring_.SnapshotCore();
        return ImpactTrace::MarkOf(&snapshot);
    }

    // Judges at Target and StartFrame wherever Fire put its events, so a test can fire elsewhere
    // and see those events ignored.
    ImpactRecord Build(const TraceMark& mark, const ScenarioDefinition& definition, int32_t variant) {
        const TraceSnapshot snapshot = ring_.SnapshotCore();
        return ImpactTrace::BuildRecord(&snapshot, mark, Target, StartFrame, definition, variant);
    }

    // Declared before recorder_ because members are built in declaration order and the recorder's
    // constructor is handed this ring.
    TraceEventRing ring_;
    ImpactRecorder recorder_;
    int slot_ = 0;
};

// All rounds share one ring, target and start frame. Four definitions, two variants and nine
// events make 72 events, well within the 256 slots, so nothing is overwritten.
TEST_F(RecordedImpact, EveryDefinitionPassesWhenItsEffectsAreRecorded) {
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All())
        for (int32_t variant : {0, 1}) {
            // A new mark for each round keeps the events of earlier rounds, which lie at the same
            // place and ticks, out of this record.
            const TraceMark mark = Mark();
            Fire(*definition, variant != 0);
            const ImpactRecord record = Build(mark, *definition, variant);
            EXPECT_TRUE(record.Passed()) << definition->Name() << variant << ": " << record.Message();
            EXPECT_EQ(record.Message(), "");
            EXPECT_EQ(record.PrimaryEvents().size(), 4u);
            EXPECT_EQ(record.MirrorEvents().size(), 4u);
            ASSERT_EQ(record.MarkerEvents().size(), 1u);
            // The primary lists expect their sound on a part at offset 0, the alternate lists on a
            // part at offset 1.
            EXPECT_EQ(record.MarkerEvents()[0].FrameOffset(), variant == 0 ? 0 : 1);
            EXPECT_TRUE(record.MarkerEvents()[0].FirstFlag());
        }
}

TEST_F(RecordedImpact, OnlyEventsAfterTheMarkAtTheTargetCount) {
    const ScenarioDefinition& grenade = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    Fire(grenade, false); // before the mark
    const TraceMark mark = Mark();
    Fire(grenade, false, Int3Position(3, 0, 0));   // elsewhere
    Fire(grenade, false, Int3Position(3, -1, 99)); // height is no part of the place
    // The pass rests on the last Fire alone. The first lies before the mark and the second at Y 0
    // instead of -1, so one set of effects and one sound remain; counting either of the others
    // would give too many.
    const ImpactRecord record = Build(mark, grenade, 0);
    EXPECT_TRUE(record.Passed()) << record.Message();

    // The newest event at the mark itself is not after it.
    const TraceMark before = Mark();
    recorder_.RecordSoundCore("explode-small", Target, StartFrame, std::make_shared<StillSound>(), false);
    // Sequence numbers rise by one per event, so this mark carries the number of the sound just
    // recorded. The sound is then excluded, while the mark taken before it still lets it in.
    const TraceMark atSound{before.Sequence + 1, before.RingToken, before.Dropped};
    EXPECT_TRUE(Build(atSound, grenade, 0).MarkerEvents().empty());
    EXPECT_EQ(Build(before, grenade, 0).MarkerEvents().size(), 1u);
}

// Every case records the right effects and then only its own sound, so the sound is the one thing
// that can fail the record.
TEST_F(RecordedImpact, WrongSoundsAndEffectsFailWithTheirReason) {
    const ScenarioDefinition& grenade = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; Target and
        // StartFrame are visible at namespace scope.
        void (*fire)(ImpactRecorder&, int&);
        const char* reason;
    };
    const Case cases[] = {
        {"silent sound",
         [](ImpactRecorder& r, int&) { r.RecordSoundCore("explode-small", Target, StartFrame, nullptr, false); },
         "playing false"},
        {"late sound",
         [](ImpactRecorder& r, int&) {
             // The grenade expects its sound at offset 0, so one frame late shows up as tick 1 in
             // the message.
             r.RecordSoundCore("explode-small", Target, StartFrame + 1, std::make_shared<StillSound>(), false);
         },
         "at tick 1"},
        {"no sound", [](ImpactRecorder&, int&) {}, "Expected 1 impact sounds, the trace shows 0"},
    };
    for (const Case& c : cases) {
        // A ring of its own for each case, so that the sound of one case cannot satisfy or spoil
        // the next.
        TraceEventRing ring(256);
        ImpactRecorder recorder(true, ring);
        const TraceSnapshot empty = ring.SnapshotCore();
        const TraceMark mark = ImpactTrace::MarkOf(&empty);
        int slot = 0;
        for (const ScenarioPart& part : grenade.PrimaryParts()) {
            const int32_t tick = StartFrame + part.TickOffset();
            // The inner call runs first and yields the id, so the recorded event precedes its
            // attachment in the ring. The expected texts are left out here on purpose, as the case
            // supplies the sound.
            recorder.AttachEffectCore(recorder.RecordEffectCore(part.Kind(), part.Value(), Target, tick),
                                      FakeEffect(slot), tick);
        }
        c.fire(recorder, slot);
        const TraceSnapshot snapshot = ring.SnapshotCore();
        const ImpactRecord record = ImpactTrace::BuildRecord(&snapshot, mark, Target, StartFrame, grenade, 0);
        EXPECT_FALSE(record.Passed()) << c.name;
        EXPECT_NE(record.Message().find(c.reason), std::string::npos) << c.name << ": " << record.Message();
        EXPECT_EQ(record.PrimaryEvents().size(), 4u) << c.name; // read before judging
    }
}

// Nine events lose nothing in a ring of 256, so the loss is imitated by lowering the count in the
// mark. The events themselves would pass, which leaves the dropped count as the only ground for
// failure.
TEST_F(RecordedImpact, ARingThatLostEventsSinceTheMarkIsIncomplete) {
    const ScenarioDefinition& grenade = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    TraceMark mark = Mark();
    Fire(grenade, false);
    mark.Dropped -= 1; // as if the ring had dropped one event since
    const ImpactRecord dropped = Build(mark, grenade, 0);
    EXPECT_FALSE(dropped.Passed());
    EXPECT_TRUE(dropped.Message().starts_with(ImpactTrace::IncompleteText)) << dropped.Message();
}

// Eight slots are one fewer than the nine events of a primary firing.
class SmallRing : public RecordedImpact {
protected:
    SmallRing() : RecordedImpact(8) {}
};

TEST_F(SmallRing, ARingThatNoLongerReachesTheMarkIsIncomplete) {
    const ScenarioDefinition& grenade = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    // This event gets sequence 1 and becomes the mark. The firing then writes 2 to 10, of which
    // eight slots keep 3 to 10, so event 2 is lost although it lies after the mark.
    recorder_.RecordEffectCore("x", "y", Int3Position(0, 0, 0), 0);
    const TraceMark mark = Mark();
    Fire(grenade, false); // nine events: the oldest after the mark is overwritten
    const ImpactRecord record = Build(mark, grenade, 0);
    EXPECT_FALSE(record.Passed());
    EXPECT_TRUE(record.Message().starts_with(ImpactTrace::IncompleteText)) << record.Message();

    // Exactly full: the mark's own event is gone, but nothing after it.
    TraceEventRing ring(9);
    // With nine slots the same run keeps 2 to 10. Overwriting old events is therefore no failure
    // in itself; what counts is whether the first event after the mark is still there.
    ImpactRecorder recorder(true, ring);
    recorder.RecordEffectCore("x", "y", Int3Position(0, 0, 0), 0);
    const TraceSnapshot before = ring.SnapshotCore();
    const TraceMark full = ImpactTrace::MarkOf(&before);
    int slot = 0;
    for (const ScenarioPart& part : grenade.PrimaryParts()) {
        const int32_t tick = StartFrame + part.TickOffset();
        recorder.AttachEffectCore(recorder.RecordEffectCore(part.Kind(), part.Value(), Target, tick), FakeEffect(slot),
                                  tick);
        for (const std::string& sound : part.ExpectedTexts())
            recorder.RecordSoundCore(sound, Target, tick, std::make_shared<StillSound>(), false);
    }
    const TraceSnapshot after = ring.SnapshotCore();
    const ImpactRecord kept = ImpactTrace::BuildRecord(&after, full, Target, StartFrame, grenade, 0);
    EXPECT_TRUE(kept.Passed()) << kept.Message();
}

// For X 3 and Y -1 the key is 0x3FFFFFFFF. Were Y sign-extended, the high half would be all ones
// instead of 3. Z, here 7, leaves no trace in the key. The casts to unsigned keep the shift in the
// test from bringing in sign bits.
TEST(ImpactTraceTest, LocationKeysPutXHighAndYUnsignedLow) {
    const int64_t key = ImpactTrace::LocationKey(Int3Position(3, -1, 7));
    EXPECT_EQ(static_cast<uint64_t>(key) >> 32, 3u);
    EXPECT_EQ(static_cast<uint64_t>(key) & 0xFFFFFFFFu, 0xFFFFFFFFu);
}

TEST(ImpactTraceTest, MarksNeedAUsableSnapshot) {
    TraceEventRing ring(16);
    const TraceSnapshot empty = ring.SnapshotCore();
    // An empty ring still gives a usable mark: sequence 0 lies before the first event, which gets
    // sequence 1.
    EXPECT_EQ(ImpactTrace::MarkOf(&empty), (TraceMark{0, ring.RingToken(), 0}));
    ring.RecordInstantCore(TraceCategory::General, "a", 0, 0);
    const TraceSnapshot one = ring.SnapshotCore();
    EXPECT_EQ(ImpactTrace::MarkOf(&one).Sequence, 1);
    EXPECT_TRUE(ImpactTrace::IsSameRing(&one, 0, ring.RingToken()));
    EXPECT_FALSE(ImpactTrace::IsSameRing(&one, 0, ring.RingToken() + 1));
    EXPECT_FALSE(ImpactTrace::IsSameRing(nullptr, 0, ring.RingToken()));

    // The token is the right one, so the refusal comes from the snapshot not being marked valid.
    // MarkOf raises in that case and for null, while IsSameRing just answers false.
    TraceSnapshot busy;
    busy.RingToken = ring.RingToken();
    EXPECT_THROW(ImpactTrace::MarkOf(&busy), InvalidDataError);
    EXPECT_THROW(ImpactTrace::MarkOf(nullptr), InvalidDataError);
    EXPECT_FALSE(ImpactTrace::IsSameRing(&busy, 0, ring.RingToken()));
}

// Snapshots written by hand, for what a recorder would never trace.
TraceRecord Event(int64_t sequence, TraceCategory category, std::string name, int64_t frame,
                  int64_t key = ImpactTrace::LocationKey(Target)) {
    TraceRecord record;
    record.Sequence = sequence;
    record.Category = category;
    record.Kind = TraceEventKind::Instant;
    record.Name = std::move(name);
    // Impact events carry their frame in the first value and the packed location in the second;
    // BuildRecord filters and dates them by these two.
    record.FirstValue = frame;
    record.SecondValue = key;
    return record;
}

// The default token 5 matches the marks written as {0, 5, 0} below. Valid has to be set, or the
// snapshot would be refused before its records are looked at.
TraceSnapshot Snapshot(std::vector<TraceRecord> records, int64_t token = 5) {
    TraceSnapshot snapshot;
    snapshot.Valid = true;
    snapshot.RingToken = token;
    snapshot.Records = std::move(records);
    return snapshot;
}

// The primary effects and their attachments of a definition, from sequence 1.
std::vector<TraceRecord> Effects(const ScenarioDefinition::Parts& parts, std::vector<int64_t> ids) {
    // Needs at least one id per part, as ids is indexed unchecked. Part i gets the sequences 2i +
    // 1 and 2i + 2, so four parts fill 1 to 8.
    std::vector<TraceRecord> records;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int64_t frame = StartFrame + parts[i].TickOffset();
        records.push_back(Event(static_cast<int64_t>(records.size()) + 1, TraceCategory::ImpactEffect,
                                ImpactTraceLabels::Recorded(ids[i], parts[i].Kind(), parts[i].Value()), frame));
        records.push_back(Event(static_cast<int64_t>(records.size()) + 1, TraceCategory::ImpactEffect,
                                ImpactTraceLabels::Attached(ids[i], parts[i].Kind(), parts[i].Value()), frame));
    }
    return records;
}

TEST(ImpactTraceTest, HandWrittenTracesThatMustFail) {
    const ScenarioDefinition& grenade = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    const ScenarioDefinition::Parts& parts = grenade.PrimaryParts();
    const std::string sound = parts[1].ExpectedTexts()[0];
    // Sequence 100 lies behind the effects' 1 to 8; the gap between them does not disturb the
    // judgement.
    const TraceRecord goodSound =
        Event(100, TraceCategory::Sound, ImpactTraceLabels::Sound(50, sound, true, false), StartFrame);

    struct Case {
        const char* name;
        std::vector<TraceRecord> records;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        std::vector<TraceRecord> r = Effects(parts, {1, 2, 3, 4});
        // One field short of a proper sound label, so the event is not read as an impact sound at
        // all and the count stays 0.
        r.push_back(Event(100, TraceCategory::Sound, "impact sound|50|" + sound + "|playing", StartFrame));
        cases.push_back({"three-field marker", r, "impact sounds, the trace shows 0"});
    }
    {
        // The doubled 5 appears among the recorded and the attached effects alike, so the two
        // sides still pair up and only the demand for distinct ids can fail.
        std::vector<TraceRecord> r = Effects(parts, {5, 5, 7, 9});
        r.push_back(goodSound);
        cases.push_back({"repeated ids", r, "distinct ids above 0"});
    }
    {
        std::vector<TraceRecord> r = Effects(parts, {1, 2, 3, 4});
        r.pop_back(); // the last attachment is missing
        r.push_back(goodSound);
        cases.push_back({"missing attachment", r, "attached effects"});
    }
    {
        std::vector<TraceRecord> r = Effects(parts, {1, 2, 3, 4});
        r[0].Category = TraceCategory::Sound; // a sprite label under the wrong category is not read
        r.push_back(goodSound);
        cases.push_back({"wrong category", r, "Expected 4 impact effects, the trace shows 3"});
    }
    {
        // The first effect twice in place of the expecting one: the parts
        // match the events one to one, not merely by kind.
        ScenarioDefinition::Parts twice = parts;
        // The count stays 4 and the ids stay distinct, so the simpler checks hold and the
        // part-by-part match has to catch it.
        twice[1] = parts[0];
        std::vector<TraceRecord> r = Effects(twice, {1, 2, 3, 4});
        r.push_back(goodSound);
        cases.push_back({"repeated effect", r, "No effect blast"});
    }
    for (const Case& c : cases) {
        const TraceSnapshot snapshot = Snapshot(c.records);
        const ImpactRecord record =
            ImpactTrace::BuildRecord(&snapshot, TraceMark{0, 5, 0}, Target, StartFrame, grenade, 0);
        EXPECT_FALSE(record.Passed()) << c.name;
        EXPECT_NE(record.Message().find(c.reason), std::string::npos) << c.name << ": " << record.Message();
    }

    // The control: the same pieces without any change pass, so each failure above is due to its
    // own alteration.
    std::vector<TraceRecord> good = Effects(parts, {1, 2, 3, 4});
    good.push_back(goodSound);
    const TraceSnapshot passing = Snapshot(good);
    EXPECT_TRUE(ImpactTrace::BuildRecord(&passing, TraceMark{0, 5, 0}, Target, StartFrame, grenade, 0).Passed());
    // A mark from another ring is turned away before the events are read, hence the empty list; a
    // record that fails on its contents keeps its events.
    const ImpactRecord foreign = ImpactTrace::BuildRecord(&passing, TraceMark{0, 6, 0}, Target, StartFrame, grenade, 0);
    EXPECT_FALSE(foreign.Passed());
    EXPECT_NE(foreign.Message().find("ring 6"), std::string::npos) << foreign.Message();
    EXPECT_TRUE(foreign.PrimaryEvents().empty());
    // A null snapshot gives a failed record here, where MarkOf would raise.
    EXPECT_FALSE(ImpactTrace::BuildRecord(nullptr, TraceMark{0, 5, 0}, Target, StartFrame, grenade, 0).Passed());
}

// A frame of 2^40 has 32 low bits of zero. Cut down to 32 bits it would pass for offset 0, so the
// conversion has to raise instead.
TEST(ImpactTraceTest, AFrameBeyondThirtyTwoBitsRaises) {
    const ScenarioDefinition& grenade = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    const TraceSnapshot snapshot = Snapshot(
        {Event(1, TraceCategory::ImpactEffect, ImpactTraceLabels::Recorded(1, "explosion", "x"), int64_t{1} << 40)});
    EXPECT_THROW(ImpactTrace::BuildRecord(&snapshot, TraceMark{0, 5, 0}, Target, 0, grenade, 0), OverflowError);
}

TEST(ImpactEventTest, MirrorCheckNeedsDistinctPairedIds) {
    // Only id and frame vary between the events; the first argument tells the recorded side (0)
    // from the attached one (1).
    auto primary = [](int64_t id, int32_t frame = 0) { return ImpactEvent(0, id, "k", "v", frame, false, false); };
    auto mirror = [](int64_t id, int32_t frame = 0) { return ImpactEvent(1, id, "k", "v", frame, false, false); };
    struct Case {
        std::vector<ImpactEvent> events;
        bool passes;
    };
    // With two pairs expected, order does not matter, but ids must be above 0, distinct on each
    // side and equal across the sides, and paired events must share their frame: mirror(2, 1)
    // fails on its frame alone.
    const Case cases[] = {
        {{primary(1), primary(2), mirror(2), mirror(1)}, true},
        {{primary(5), primary(5), mirror(5), mirror(7)}, false},
        {{primary(0), primary(2), mirror(0), mirror(2)}, false},
        {{primary(1), primary(2), mirror(1), mirror(1)}, false},
        {{primary(1), primary(2), mirror(1), mirror(3)}, false},
        {{primary(1), primary(2), mirror(1), mirror(2, 1)}, false},
        {{primary(1), primary(2), mirror(1)}, false},
        {{}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Starts non-empty to show that a passing check clears the message rather than leaving an
        // old one in place.
        std::string message = "stale";
        EXPECT_EQ(ImpactEvent::CheckMirrored(cases[i].events, 2, message), cases[i].passes) << i;
        EXPECT_EQ(message.empty(), cases[i].passes) << i << ": " << message;
    }
    std::string message;
    // Nothing expected and nothing found passes, whereas the empty list above fails because two
    // pairs were wanted.
    EXPECT_TRUE(ImpactEvent::CheckMirrored({}, 0, message));
}

} // namespace ImpactTraceTests
} // namespace Veltor::Yarv2
