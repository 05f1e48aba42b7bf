/*
 * Drives a scenario controller tick by tick through impact cases and weapon bursts, and checks the
 * verdicts, files and exit status it leaves. PhaseRun stands in for the game around the
 * controller: it supplies the captures, records effects and sounds as an impact would leave them,
 * and passes the recorder's trace on. A case test steps to the detonation, plays the impact, steps
 * through observation and capture, then removes the effects so that the case can settle. BurstRun
 * reuses that loop and plays an impact for shots as the controller reports them. The remaining
 * tests check fingerprints, occupants and capture sampling without the loop.
 */
#include "ImpactRunFixture.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Veltor::Yarv2 {
namespace ScenarioPhasesTests {

using namespace ImpactRunFixture;
using Labels = Common::ImpactTraceLabels;

// Its tick does nothing, so the effect stays in the world until the test removes it. That lets a
// test choose the moment at which a case settles.
class StillEffect final : public WorldEffect {
public:
    void Tick(SimulationWorld&) override {}
};

// A sound that reports itself as unfinished however often it is asked, so a recorded sound does
// not run out while the test is still stepping. Volume changes and moves are ignored.
class PlayingTone final : public PlayingSoundApi {
public:
    float Volume() const override { return 1.0f; }
    void SetVolume(float) override {}
    float PositionSeconds() const override { return 0.05f; }
    bool Finished() const override { return false; }
    void MoveTo(Int3Position) override {}
};

// Fills a square picture from a linear congruential generator, so the same edge and seed give the
// same bytes and another seed gives another picture. The tests use this to make two captures equal
// or different at will.
RawImage Noise(int32_t edge, uint8_t seed) {
    // The product is formed in int32_t before the cast. At the largest edge used here, 256, it is
    // 262144 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(edge * edge * 4));
    uint32_t state = 2463534242u + seed;
    for (uint8_t& byte : pixels) {
        state = state * 1664525u + 1013904223u;
        // Takes the top eight bits of the state, because the low bits of a generator that wraps at
        // a power of two repeat after short periods.
        byte = static_cast<uint8_t>(state >> 24);
    }
    return RawImage(std::move(pixels), RawImageFormat::Bgra32, edge, edge);
}

// A case or burst driven tick by tick: the screen, the effects and the
// trace are the test's. What the recorder traces reaches the ring the
// controller reads only through Forward, which may alter it on the way.
struct PhaseRun {
    // Used both for the pictures written and for the screen size reported. The two must agree,
    // since a capture of another size counts as a reading problem.
    static constexpr int32_t ScreenEdge = 256;

    // Takes the cases to run and ends with the controller one tick in. The tick limit reaches the
    // controller through its settings; tests about running out of time pass a small one.
    explicit PhaseRun(std::optional<std::vector<ScenarioCase>> cases, int32_t tickLimit = 300) {
        run.visibility->SetDisabled(true);
        ScenarioSettingsB settings = Settings();
        settings.StepTickLimit = tickLimit;
        controller = std::make_unique<ScenarioControllerA>(run.World(), nullptr, settings, std::move(cases));
        run.Configure(*controller);
        // The controller gets the recorder for its queries but `ring` for the trace, not the
        // `source` the recorder writes to. A test can therefore make the trace disagree with the
        // recorder.
        controller->UseRecorder(&recorder, &ring);
        // These callbacks hold `this`, so the object must stay at its address while the controller
        // lives. They read `shade` and `renderFrame` when called, so later changes to those fields
        // take effect.
        controller->SetScreenServices({[this](const fs::path& path) { WriteCapture(path); },
                                       [] { return Int2Pair(ScreenEdge, ScreenEdge); },
                                       [this] { return renderFrame; }});
        // An effect without an entry in `drawnAt` is reported at `place`. A test that wants one
        // drawn elsewhere adds an entry for that effect alone.
        controller->SetEffectPlaces([this](const WorldEffect& effect) {
            auto it = drawnAt.find(&effect);
            return it != drawnAt.end() ? it->second : std::vector<Int3Position>{place};
        });
        // This tick has to come before the loop below, which swaps the weapons for blank
        // definitions.
        controller->Tick();
        // The weapons fit for preparation; the tests then play the impacts.
        for (auto& [name, weapon] : run.weapons) weapon = std::make_shared<WeaponDefinition>();
    }

    // Noise of the shade's seed: an even picture compresses beyond what the
    // PNG reader accepts.
    void WriteCapture(const fs::path& path) const { Noise(ScreenEdge, shade).Save(path); }

    // Copies the trace records added since the last call from `source` to `ring`, passing each
    // label through `alter` if one is set.
    void Forward() {
        const TraceSnapshot snapshot = source.SnapshotCore();
        for (const TraceRecord& record : snapshot.Records) {
            // Skips what an earlier call has handled. This relies on the snapshot listing records
            // by rising sequence: after 7 has been handled, a 6 that came later would be dropped.
            if (record.Sequence <= forwarded) continue;
            // Advanced before `alter` is asked, so a record that is refused is not offered again
            // on the next step.
            forwarded = record.Sequence;
            std::string name = record.Name;
            if (alter && !alter(name)) continue;
            ring.RecordInstantCore(record.Category, name, record.FirstValue, record.SecondValue);
        }
    }

    // The trace goes first so that the controller sees what was recorded since the previous step.
    // The world ticks after the controller, which therefore judges the frame number the world had
    // before this step.
    void Step() {
        Forward();
        controller->Tick();
        run.World().Tick();
        ++renderFrame;
    }

    // Tests the condition before a step and once more after the loop, so a condition met by the
    // last permitted step still counts. It also stops once the controller's latch has begun. A
    // condition that returns false throughout thus means "run to the end or to the limit".
    bool StepUntil(const std::function<bool()>& done, int32_t limit = 80) {
        for (int32_t i = 0; i < limit && !controller->Latch().Begun(); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // The controller may have no current step, hence the null check before its state is read.
    bool StepUntilState(ScenarioStepState state) {
        return StepUntil([&] { return controller->Step() != nullptr && controller->Step()->State() == state; });
    }

    // What an impact of the definition's parts leaves at the position from
    // the frame on: one effect a part, at its tick, and the sound.
    void Impact(const ScenarioDefinition& definition, bool alternate, Int3Position at, int32_t frame,
                int32_t effectCount = 4) {
        // Counts parts, not effects at the target. With four parts and an effectCount of 3,
        // indexes 0 to 2 land on the position and index 3 lands aside.
        int32_t made = 0;
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            // The parts left out land a step above: the trace still files
            // them under the X and Y, the recorder's query of the exact
            // position misses them.
            const bool aside = made++ >= effectCount;
            RecordEffect(part, aside ? at + Int3Offset(0, 0, 1) : at, frame);
            // Sounds use `at` even for a part whose effect went aside, so leaving out an effect
            // does not change the number of sounds.
            for (const std::string& sound : part.ExpectedTexts())
                recorder.RecordSoundCore(sound, at, frame + part.TickOffset(), std::make_shared<PlayingTone>(), true);
        }
    }

    // Records an effect and attaches a live object to it under the id just returned. Both calls
    // use the same tick, the impact frame plus the part's offset.
    void RecordEffect(const ScenarioPart& part, Int3Position at, int32_t frame) {
        const int64_t id = recorder.RecordEffectCore(part.Kind(), part.Value(), at, frame + part.TickOffset());
        auto effect = std::make_unique<StillEffect>();
        // The raw pointer is taken before the move below hands the object to the world. It serves
        // later as the key into `drawnAt` and for removal.
        effects.push_back(effect.get());
        recorder.AttachEffectCore(id, effect.get(), frame + part.TickOffset());
        run.World().AddEffect(std::move(effect));
    }

    // Clearing the list drops pointers to effects that have left the world, and makes a later call
    // do nothing.
    void RemoveEffects() {
        for (const WorldEffect* effect : effects) (void)run.World().RemoveEffect(effect);
        effects.clear();
    }

    ImpactRun run;
    // Must be declared before `recorder`, which is constructed with a reference to it.
    TraceEventRing source{TraceEventRing::SharedCapacity};
    TraceEventRing ring{TraceEventRing::SharedCapacity};
    Common::ImpactRecorder recorder{true, source};
    // Declared after the rings and the recorder it was given pointers to, so it is destroyed
    // before them.
    std::unique_ptr<ScenarioControllerA> controller;
    // May rewrite the label in place; returning false drops the record. Left empty, it lets the
    // trace through unchanged.
    std::function<bool(std::string&)> alter;
    int64_t forwarded = 0;
    int32_t renderFrame = 1;
    // The seed of the next capture. A case passes its picture check when this differs between the
    // capture before the impact and the one after.
    uint8_t shade = 0;
    Int3Position place{};
    std::map<const WorldEffect*, std::vector<Int3Position>> drawnAt;
    // Pointers to effects owned by the world, in the order they were recorded.
    std::vector<const WorldEffect*> effects;
};

std::vector<ScenarioCase> FirstCase() { return {ScenarioSettingsB::EnumerateCases().front()}; }

// Runs the first case up to its detonation and plays the impact.
void Detonate(PhaseRun& phase, int32_t effectCount = 4) {
    // A failed ASSERT leaves just this helper, and the calling test goes on. The macro also
    // requires the function to return void.
    ASSERT_TRUE(phase.StepUntilState(ScenarioStepState::Detonate)) << phase.controller->CaptureContext();
    phase.Step();
    ASSERT_EQ(phase.controller->Step()->State(), ScenarioStepState::Observe);
    phase.place = phase.controller->TargetPosition();
    // The frame is the detonation's own, not the world's current one, so the recorded ticks match
    // the parts' offsets from the detonation.
    phase.Impact(phase.controller->CurrentCase()->Definition(), false, phase.place, phase.controller->DetonationFrame(),
                 effectCount);
    // The picture before the impact was written with seed 0, so from here on a capture differs
    // from it.
    phase.shade = 0x80;
}

TEST(ScenarioPhases, APositionCasePassesAndWritesItsRows) {
    PhaseRun phase(FirstCase());
    Detonate(phase);
    // The record is judged only five frames after the detonation.
    const int32_t frame = phase.controller->DetonationFrame();
    // A step ticks the controller before the world. When the loop ends the world stands at frame +
    // 5, but the controller last saw frame + 4, which is why the impact is still unset after the
    // final round.
    while (phase.run.World().FrameNumber() < frame + ScenarioControllerA::SettleFrames) {
        phase.Step();
        EXPECT_FALSE(phase.controller->Impact().has_value());
    }
    ASSERT_TRUE(phase.StepUntilState(ScenarioStepState::AwaitSettled));
    EXPECT_GT(phase.controller->ChangedPixels(), 0);
    // Two further steps with the effects still in the world must not pass the case. It passes on
    // the first step after they are removed.
    phase.Step();
    phase.Step();
    EXPECT_EQ(phase.controller->Passed(), 0);
    phase.RemoveEffects();
    phase.Step();

    const ScenarioControllerA& controller = *phase.controller;
    EXPECT_EQ(controller.Passed(), 1);
    EXPECT_EQ(controller.ImagesChanged(), 1);
    EXPECT_EQ(controller.CaseIndex(), 1);
    // Entries read kind, value and tick offset, and are sorted as text: the blast comes first, and
    // the debris of tick 3 precedes the flash of tick 0.
    EXPECT_EQ(controller.Fingerprints().All().at("Grenade|Ground"),
              "blast:grenade-burst:0;explosion:grenade-debris:3;explosion:grenade-flash:0;explosion:grenade-smoke:1");
    const auto rows = Lines(controller.RunDirectory() / ScenarioControllerA::CaseFileName);
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> fields;
    // Splits at plain commas without regard to quotes, so it suits rows whose quoted fields hold
    // none. At the last field `comma` is npos, and substr cuts the oversized count to the end of
    // the row: "a,b" gives "a", then "b".
    for (size_t start = 0;;) {
        const size_t comma = rows[1].find(',', start);
        fields.push_back(rows[1].substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Asserted before the fields are indexed, since the next line writes to the sixth.
    ASSERT_EQ(fields.size(), 23u) << rows[1];
    // The tick count is not pinned by this test, so it is overwritten with the word the expected
    // row carries.
    fields[5] = "ticks";
    const std::vector<std::string> expected = {"\"gren-ground-position\"",
                                               "\"Grenade\"",
                                               "Ground",
                                               "position",
                                               "passed",
                                               "ticks",
                                               "4",
                                               "4",
                                               "4",
                                               "4",
                                               "4",
                                               "1",
                                               "\"sound flagged\"",
                                               "true",
                                               "true",
                                               "true",
                                               "true",
                                               "true",
                                               "0",
                                               "\"\"",
                                               "true",
                                               std::to_string(controller.ChangedPixels()),
                                               "\"\""};
    EXPECT_EQ(fields, expected);
    // Four primaries, four mirrors and the sound.
    EXPECT_EQ(Lines(controller.RunDirectory() / ScenarioControllerA::DetailFileName).size(), 10u);
    EXPECT_TRUE(fs::exists(controller.RunDirectory() / "before" / "gren-ground-position.png"));
    EXPECT_TRUE(fs::exists(controller.RunDirectory() / "after" / "gren-ground-position.png"));
    // The next case starts at once.
    EXPECT_EQ(StatusLines(controller).size(), 2u);
}

// Each row spoils one condition of a case that would otherwise pass, and looks for the matching
// wording in the last status line.
TEST(ScenarioPhases, ObservationAndCaptureChecksFailTheCase) {
    struct Row {
        const char* name;
        int32_t effects;
        bool offTarget;
        bool samePicture;
        const char* expected;
    };
    const Row rows[] = {
        {"three effects", 3, false, false, "records 3, seen 3, rendered 3, most alive at once 3"},
        {"an effect drawn elsewhere", 4, true, false, "was drawn away from the target"},
        {"the same picture", 4, false, true, "did not change"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhaseRun phase(FirstCase());
        Detonate(phase, row.effects);
        // Restores the seed of the first capture, so both pictures are byte for byte the same.
        if (row.samePicture) phase.shade = 0;
        int64_t offId = 0;
        if (row.offTarget) {
            phase.drawnAt[phase.effects[1]] = {phase.place + Int3Offset(1, 0, 0)};
            // Index 1 is used in both lists, so the recorder must return effects in the order they
            // were recorded. The id is looked up because the failure message has to name it.
            offId = phase.recorder.QueryCore(0, phase.place).Effects()[1].Id();
        }
        // The effects are left in place: the run ends through the failed check, not by settling.
        phase.StepUntil([] { return false; });
        ASSERT_TRUE(phase.controller->Latch().Closed());
        const std::string detail = StatusLines(*phase.controller).back()["detail"];
        EXPECT_NE(detail.find(row.expected), std::string::npos) << detail;
        if (row.offTarget) {
            EXPECT_NE(detail.find(std::to_string(offId)), std::string::npos) << detail;
        }
        EXPECT_EQ(phase.controller->Failed(), 1);
    }
}

TEST(ScenarioPhases, TroubleWithTheScreenEndsTheRunWithoutAnErrorOutOfTheTick) {
    struct Row {
        const char* name;
        ScenarioControllerA::ScreenServices screen;
        std::vector<const char*> expected;
    };
    int32_t frame = 1;
    // Returns a higher frame number on every call, so the controller sees rendering move on. The
    // counter lives outside the rows because both share it by reference.
    const auto frames = [&frame] { return ++frame; };
    const std::vector<Row> rows = {
        // A scaled window: the capture never matches the screen, so the case
        // runs into its limit with the reading problem attached.
        {"a capture of another size",
         {[](const fs::path& path) { Noise(64, 1).Save(path); }, [] { return Int2Pair(256, 256); }, frames},
         {"Timed out in", "capture: InvalidDataError"}},
        {"a capture that cannot be asked for",
         {[](const fs::path&) { throw IoError("no screen"); }, [] { return Int2Pair(256, 256); }, frames},
         {"IoError", "no screen"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The limit of 60 ticks lies below the 100 steps allowed further down, so a case that
        // never gets its picture times out before the stepping stops.
        PhaseRun phase(FirstCase(), 60);
        // Replaces the services PhaseRun installed. The constructor's tick has already run with
        // the old ones.
        phase.controller->SetScreenServices(row.screen);
        EXPECT_NO_THROW(phase.StepUntil([] { return false; }, 100));
        ASSERT_TRUE(phase.controller->Latch().Closed());
        const std::string detail = StatusLines(*phase.controller).back()["detail"];
        for (const char* text : row.expected) EXPECT_NE(detail.find(text), std::string::npos) << detail;
        EXPECT_EQ(EngineExitStatus::Current(), 1);
    }
}

TEST(ScenarioPhases, FingerprintsDoNotDependOnTheOrderOfThePrimaries) {
    std::vector<std::string> prints;
    for (const bool reversed : {false, true}) {
        PhaseRun phase(FirstCase());
        ASSERT_TRUE(phase.StepUntilState(ScenarioStepState::Detonate));
        phase.Step();
        phase.place = phase.controller->TargetPosition();
        const ScenarioDefinition& definition = phase.controller->CurrentCase()->Definition();
        const int32_t frame = phase.controller->DetonationFrame();
        // Holds pointers so that the order can be reversed without touching the definition, which
        // keeps owning the parts.
        std::vector<const ScenarioPart*> parts;
        for (const ScenarioPart& part : definition.PrimaryParts()) parts.push_back(&part);
        if (reversed) std::reverse(parts.begin(), parts.end());
        for (const ScenarioPart* part : parts) {
            // Ticks and position are equal in both rounds; just the order of recording, and with
            // it the effect ids, differs.
            phase.RecordEffect(*part, phase.place, frame);
            for (const std::string& sound : part->ExpectedTexts())
                phase.recorder.RecordSoundCore(sound, phase.place, frame + part->TickOffset(),
                                               std::make_shared<PlayingTone>(), true);
        }
        // Another seed than the first capture's 0; without the change the case would fail its
        // picture check and not reach a pass.
        phase.shade = 0x40;
        ASSERT_TRUE(phase.StepUntilState(ScenarioStepState::AwaitSettled));
        phase.RemoveEffects();
        phase.Step();
        ASSERT_EQ(phase.controller->Passed(), 1);
        prints.push_back(phase.controller->Fingerprints().All().at("Grenade|Ground"));
    }
    EXPECT_EQ(prints[0], prints[1]);
}

TEST(ScenarioPhases, AnEntityCaseNeedsItsPositionTwinsFingerprint) {
    // Recorded as explosion, then blast, but expected the other way round, which shows that the
    // print is sorted by text and not by id or tick.
    const std::vector<ImpactEvent> events = {ImpactEvent(0, 1, "explosion", "flash", 0, false, false),
                                             ImpactEvent(0, 2, "blast", "burst", 1, false, false)};
    const std::string print = ScenarioCaseFingerprints::Of(events);
    EXPECT_EQ(print, "blast:burst:1;explosion:flash:0");
    ScenarioCaseFingerprints prints;
    const ScenarioCase entityCase("gren-water-entity", "Grenade", ScenarioCaseVariant::Water, true);
    // The key is built from weapon and variant and leaves out the entity flag, so an entity case
    // and its position twin share one entry.
    const std::string key = ScenarioCaseFingerprints::Key(entityCase);
    EXPECT_EQ(key, "Grenade|Water");
    EXPECT_FALSE(prints.Matches(key, print)); // the twin has not run
    prints.Record(key, ScenarioCaseFingerprints::Of({events[0]}));
    EXPECT_FALSE(prints.Matches(key, print)); // it left other effects
    // The second print under the same key counts from now on; the partial one no longer stands in
    // the way.
    prints.Record(key, print);
    EXPECT_TRUE(prints.Matches(key, print));
}

// A hit shape whose edge lies `distance` from any point.
class FixedShape final : public Object, public Common::HitShapeHolder {
public:
    // Takes the answers the controller will get. The distance is returned whatever entity or
    // position is asked about.
    FixedShape(int32_t distance, bool disabled) : distance_(distance), disabled_(disabled) {}
    int32_t DistanceFromEdge(const SimEntity&, Int3Position) const override { return distance_; }
    bool IsHitShapeDisabled() const override { return disabled_; }
    bool CoversArmourType(std::string_view) const override { return true; }
    static const TypeInfo& StaticType() {
        // A static local, so the type is described once, on the first call, and later calls return
        // the same reference.
        static const TypeInfo& info =
            TypeInfo::Describe<FixedShape>("ScenarioFixedShape").Interface<Common::HitShapeHolder>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t distance_;
    bool disabled_;
};

TEST(ScenarioPhases, OccupantsAreLiveEntitiesWhoseEnabledShapeReachesThePosition) {
    struct Row {
        const char* name;
        int32_t distance;
        bool disabled;
        // Applied after the unit is made and before the occupants are looked up; an empty function
        // leaves the unit as it is.
        std::function<void(SimEntity&)> change;
        bool counts;
    };
    const std::vector<Row> rows = {
        {"a shape touching the position", 0, false, {}, true},
        {"a shape just short of it", 1, false, {}, false},
        {"a disabled shape", 0, true, {}, false},
        {"an entity out of the world", 0, false, [](SimEntity& e) { e.SetInWorld(false); }, false},
        {"a destroyed entity", 0, false, [](SimEntity& e) { e.Destroy(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImpactRun run;
        auto controller = run.Controller();
        const Int3Position at(5 * 1024 + 512, 5 * 1024 + 512, 0);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<FixedShape>(row.distance, row.disabled));
        SimEntity* unit = run.Unit(run.enemy, at, std::move(parts));
        if (row.change) row.change(*unit);
        const CaseOccupants occupants = controller->FindOccupants(at);
        // Compares the whole list, so an unexpected extra occupant fails the row as well as a
        // missing one.
        EXPECT_EQ(occupants.Ids(), row.counts ? std::vector<uint32_t>{unit->ID()} : std::vector<uint32_t>{});
        std::string reason;
        // With these arguments the check holds when nobody stands at the position, hence the
        // negation: the row at distance 0 expects false, the one at distance 1 true.
        EXPECT_EQ(CaseOccupants::Check(false, 0, &occupants, reason), !row.counts);
    }
}

TEST(ScenarioPhases, ACaptureIsSampledOnlyOnceItHasSettled) {
    ImpactRun run;
    auto controller = run.Controller();
    int32_t frame = 5;
    // The capture callback is left empty because the test writes the file itself. The frame is
    // read by reference, so raising the local variable is what moves time on.
    controller->SetScreenServices({{}, [] { return Int2Pair(64, 64); }, [&frame] { return frame; }});
    const fs::path path = run.support.Path() / "capture.png";
    const auto image = [](int32_t edge) { return Noise(edge, 7).EncodePng(); };
    const auto write = [&](const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // next sample then finds the complete bytes on disk, and opening it again replaces the old
        // content.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    CaptureFileWatch watch(frame);
    std::optional<ImageSample> sample;
    EXPECT_FALSE(controller->SampleCapture(path, &watch, Int2Pair(32, 32), sample)); // not there yet

    // Growing: the size changes from one frame to the next.
    std::vector<uint8_t> bytes = image(64);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 40 bytes break off 7
    // bytes into the next chunk. The reader gets past the header and then fails.
    write(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40));
    ++frame;
    EXPECT_FALSE(controller->SampleCapture(path, &watch, Int2Pair(32, 32), sample));
    EXPECT_NE(controller->CaptureContext().find("FormatError"), std::string::npos) << controller->CaptureContext();
    // The complete file appears at frame 7 with another size than at frame 6, so it is still
    // refused. Asking again at frame 7 proves nothing new. At frame 8 the size has held for a
    // frame and the sample is taken.
    write(bytes);
    ++frame;
    EXPECT_FALSE(controller->SampleCapture(path, &watch, Int2Pair(32, 32), sample));
    EXPECT_FALSE(controller->SampleCapture(path, &watch, Int2Pair(32, 32), sample)); // the same frame
    ++frame;
    EXPECT_TRUE(controller->SampleCapture(path, &watch, Int2Pair(32, 32), sample));
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->Region().Width, 64);

    // A capture of another size than the screen is a reading problem.
    write(image(32));
    // A fresh watch, so the earlier file's history plays no part. The size stays steady over three
    // frames, which rules out settling as the reason for the refusal. `sample` still holds the
    // earlier result, so the return value is what counts here.
    CaptureFileWatch other(frame);
    for (int i = 0; i < 3; ++i) {
        ++frame;
        EXPECT_FALSE(controller->SampleCapture(path, &other, Int2Pair(16, 16), sample));
    }
    EXPECT_NE(controller->CaptureContext().find("InvalidDataError"), std::string::npos) << controller->CaptureContext();
}

// The burst: every shot's impact is played as the weapon would leave it.
struct BurstRun : PhaseRun {
    // Passes a list that is present but empty, not an absent one, so there is no case to run and
    // the controller goes on to the burst.
    explicit BurstRun(int32_t tickLimit = 300) : PhaseRun(std::vector<ScenarioCase>{}, tickLimit) {}

    // Runs the burst to its end. The condition given to StepUntil does the work before each step
    // and returns false, so the loop stops at the latch or after 80 steps.
    void Play() {
        size_t shots = 0;
        StepUntil([&] {
            place = controller->BurstPosition();
            const auto& frames = controller->ShotFrames();
            // Catches up on shots not yet played, starting from the first, so Play may be called
            // after shots have been fired. Impacts use the shot's own frame, which keeps their
            // ticks right even when played late.
            while (shots < frames.size()) {
                const bool first = shots % 2 == 0;
                const ScenarioDefinition& definition = ScenarioCatalogue::Lookup(
                    first ? ScenarioControllerA::FirstBurstWeapon : ScenarioControllerA::SecondBurstWeapon);
                // Shots alternate between the two weapons, even indexes taking the first. Index 15
                // is the sixteenth and last shot; with `oneAside` it leaves 3 effects at the
                // position, so the recorder finds 63 of 64.
                Impact(definition, false, controller->BurstPosition(), frames[shots], shots == 15 && oneAside ? 3 : 4);
                ++shots;
            }
            // The effects must stay until the burst has been checked, and must then go so that
            // they can be counted as gone.
            if (controller->BurstChecked() && !effects.empty()) RemoveEffects();
            return false;
        });
    }

    // Must be set before Play, which reads it when the last shot is played.
    bool oneAside = false;
};

TEST(ScenarioPhases, ABurstThatShowsEverythingPasses) {
    BurstRun burst;
    burst.Play();
    const ScenarioControllerA& controller = *burst.controller;
    ASSERT_TRUE(controller.Latch().Closed());
    const auto status = StatusLines(controller).back();
    EXPECT_EQ(status["outcome"], "passed") << status["detail"].get<std::string>();
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    // Shots on elapsed frames 2, 4, ..., 32.
    std::vector<int32_t> expected;
    for (int32_t n = 1; n <= 16; ++n) expected.push_back(controller.BurstStartFrame() + 2 * n);
    EXPECT_EQ(controller.ShotFrames(), expected);
    ASSERT_FALSE(burst.controller->Samples().empty());
    EXPECT_EQ(burst.controller->Samples().front().Stamp(), controller.BurstFirstFrame() + 1);
    // Sixteen shots with four effects apiece give 64, and the same number has to be gone at the
    // end.
    EXPECT_EQ(status["burstRecordCount"], 64);
    EXPECT_EQ(status["burstGone"], 64);
    // Every sample, then the two summary rows; a second call adds nothing.
    const auto summary = Lines(controller.RunDirectory() / ScenarioControllerA::SummaryFileName);
    EXPECT_EQ(summary.size(), 1 + burst.controller->Samples().size() + 2);
    // rfind with position 0 can match at the start alone, so a result of 0 means the row begins
    // with "mean,".
    EXPECT_EQ(summary.back().rfind("mean,", 0), 0u);
    burst.controller->WriteSummary();
    EXPECT_EQ(Lines(controller.RunDirectory() / ScenarioControllerA::SummaryFileName).size(), summary.size());
    // 64 primaries, 64 mirrors, 16 sounds.
    EXPECT_EQ(Lines(controller.RunDirectory() / ScenarioControllerA::DetailFileName).size(), 1u + 144u);
}

TEST(ScenarioPhases, TheBurstFailsOnWhatTheTraceDoesNotShow) {
    struct Row {
        const char* name;
        std::function<bool(std::string&)> alter;
        const char* expected;
    };
    // Alters the first label that holds the text.
    const auto once = [](std::string from, std::string to) {
        // The flag is shared through a pointer because std::function copies the lambda, from the
        // row into the run among others. A flag held by value would also be constant inside this
        // lambda.
        return [from, to, done = std::make_shared<bool>(false)](std::string& label) {
            const auto at = label.find(from);
            if (!*done && at != std::string::npos) {
                label.replace(at, from.size(), to);
                *done = true;
            }
            return true;
        };
    };
    const std::vector<Row> rows = {
        {"a sound traced as silent", once("|playing|", "|silent|"), "should play 16 sounds, all playing; 16 traced"},
        {"an attached effect of another sequence",
         [done = std::make_shared<bool>(false)](std::string& label) {
             if (!*done && label.rfind(Labels::AttachedPrefix, 0) == 0) {
                 // The longer label no longer names the sequence of a recorded effect, so that
                 // effect is left without an attachment in the trace.
                 label += "-changed";
                 *done = true;
             }
             return true;
         },
         "has no attached effect"},
        {"an effect the recorder's query misses", {}, "records 63, seen 63, rendered 63, sounds 16, accepted 16"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BurstRun burst;
        burst.alter = row.alter;
        // The row without an alteration leaves the trace as it is and moves one effect aside
        // instead, so the recorder's query is what falls short.
        burst.oneAside = !row.alter;
        burst.Play();
        ASSERT_TRUE(burst.controller->Latch().Closed());
        const std::string detail = StatusLines(*burst.controller).back()["detail"];
        EXPECT_NE(detail.find(row.expected), std::string::npos) << detail;
        EXPECT_EQ(EngineExitStatus::Current(), 1);
    }
}

TEST(ScenarioPhases, ABurstShortOfTimeFailsAndFiresAtMostOneShotATick) {
    // The last shot is due 32 frames after the start. The jump below covers 9 of them, and the
    // remaining 23 are more than the 20 ticks allowed.
    BurstRun burst(20);
    burst.Step(); // starts the burst
    // A stall: many frames pass at once; still one shot a tick.
    burst.run.World().SetFrameNumber(burst.run.World().FrameNumber() + 9);
    burst.Step();
    EXPECT_EQ(burst.controller->ShotFrames().size(), 1u);
    burst.Step();
    EXPECT_EQ(burst.controller->ShotFrames().size(), 2u);
    burst.Play();
    ASSERT_TRUE(burst.controller->Latch().Closed());
    const std::string detail = StatusLines(*burst.controller).back()["detail"];
    EXPECT_NE(detail.find("ran out of time"), std::string::npos) << detail;
}

} // namespace ScenarioPhasesTests
} // namespace Veltor::Yarv2
