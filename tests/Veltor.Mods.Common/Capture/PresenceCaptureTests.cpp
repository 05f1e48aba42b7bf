// Capture by presence: who counts, who decides, when the owner changes and
// back, and how the areas follow the entity.

#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Capture/CellPresenceCapture.h"
#include "Veltor.Mods.Common/Capture/PresenceCapturerConfig.h"
#include "Veltor.Mods.Common/Capture/RangePresenceCapture.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTriggers.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PresenceCaptureTests {

using Testing::MadeBy;
using Testing::Spot;

// Records what the areas ask of the world's triggers, and keeps the
// callbacks so that a test can report entries and exits itself.
class Triggers final : public Object, public ProximityTriggers, public CellTriggers {
public:
    // Ids count up from 1 over circles and cell areas alike, so the first area of a world logs
    // "remove 1" when it goes. The third number is not logged.
    int32_t AddProximityTrigger(Int3Position position, int32_t range, int32_t, ProximityTriggers::Callback onEnter,
                                ProximityTriggers::Callback onExit) override {
        log.push_back("circle " + std::to_string(position.X) + "," + std::to_string(position.Y) + " " +
                      std::to_string(range));
        callbacks[next] = {std::move(onEnter), std::move(onExit)};
        return next++;
    }
    // Logs the new X alone, so a test that wants to see a move in the log has to shift the entity
    // along X.
    void UpdateProximityTrigger(int32_t id, Int3Position position, int32_t, int32_t) override {
        log.push_back("move " + std::to_string(id) + " to " + std::to_string(position.X));
    }
    void RemoveProximityTrigger(int32_t id) override { log.push_back("remove " + std::to_string(id)); }
    int32_t AddCellTrigger(std::vector<PackedCell> cells, CellTriggers::Callback onEnter,
                           CellTriggers::Callback onExit) override {
        log.push_back("cells " + std::to_string(cells.size()));
        watched = std::move(cells);
        callbacks[next] = {std::move(onEnter), std::move(onExit)};
        return next++;
    }
    void RemoveCellTrigger(int32_t id) override { log.push_back("remove " + std::to_string(id)); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Triggers>("CaptureTestTriggers")
                                          .Interface<ProximityTriggers>()
                                          .Interface<CellTriggers>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::string> log;
    std::map<int32_t, std::pair<ProximityTriggers::Callback, ProximityTriggers::Callback>> callbacks;
    std::vector<PackedCell> watched;
    int32_t next = 1;
};

// Keeps one entry per OnCaptured call, in order, with raw pointers and a copy of the tags.
// CaptureWorld holds on to the entities it makes, so a capturer pointer stays readable after that
// entity has left the world.
class CaptureLog final : public Object, public CaptureListener {
public:
    void OnCaptured(SimEntity&, SimEntity& capturer, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                    const std::set<std::string>& tags) override {
        seen.push_back({&capturer, oldOwner, newOwner, tags});
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CaptureLog>("CaptureTestLog").Interface<CaptureListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    struct Seen {
        SimEntity* capturer;
        ParticipantObject *oldOwner, *newOwner;
        std::set<std::string> tags;
    };
    std::vector<Seen> seen;
};

// A flag of the viewer at (3, 3) with a range capture (its configuration
// the test may change before making it) and a capture log; soldiers
// (claim tag "infantry") and dogs (no capturer settings) for the others.
struct CaptureWorld {
    // The world part and the descriptors are registered before Start. The factories capture this
    // and run later: triggers is set when the world part is made, and spot reads the position when
    // an entity is made. The range and cells configurations are shared with the descriptors, which
    // is why a test can still change them after this constructor.
    CaptureWorld() {
        w.worldParts.push_back([this] {
            auto made = std::make_unique<Triggers>();
            triggers = made.get();
            return made;
        });
        auto spot = [this] { return std::make_unique<Spot>(at); };
        auto log = [] { return std::make_unique<CaptureLog>(); };
        w.AddDescriptor("flag", {std::make_shared<MadeBy>(spot), range, std::make_shared<MadeBy>(log)});
        w.AddDescriptor("post", {std::make_shared<MadeBy>(spot), cells, std::make_shared<MadeBy>(log)});
        auto soldier = std::make_shared<PresenceCapturerConfig>();
        w.AddDescriptor("soldier", {std::make_shared<MadeBy>(spot), soldier});
        w.AddDescriptor("dog", {std::make_shared<MadeBy>(spot)});
        w.Start();
    }
    // Sets the position first, because the Spot factory reads it during creation. The default 3584
    // is 3 x 1024 + 512, the middle of cell (3, 3). The entry in w.kept keeps the entity alive, so
    // the returned raw pointer outlasts its removal from the world.
    SimEntity* Make(const std::string& name, ParticipantObject* owner,
                    Int3Position position = Int3Position(3584, 3584, 0)) {
        at = position;
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntityInWorld(name, values);
        w.kept.push_back(e);
        return e.get();
    }
    SimEntity* Flag() { return Make("flag", w.viewer); }
    int32_t Flashes() {
        int32_t count = 0;
        for (const auto& effect : w.World().Effects())
            if (dynamic_cast<const FlashEntityEffect*>(effect.get()) != nullptr) ++count;
        return count;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) w.World().Tick();
    }
    PresenceCaptureBase& CaptureOf(SimEntity* e) { return e->Get<PresenceCaptureBase>(); }
    std::vector<CaptureLog::Seen>& Seen(SimEntity* e) { return e->Get<CaptureLog>().seen; }

    Testing::RulesWorld w;
    std::shared_ptr<RangePresenceCaptureConfig> range = std::make_shared<RangePresenceCaptureConfig>();
    std::shared_ptr<CellPresenceCaptureConfig> cells = std::make_shared<CellPresenceCaptureConfig>();
    Triggers* triggers = nullptr;
    Int3Position at;
};

TEST(PresenceCapture, TheFirstQualifyingEntityInsideTakesTheEntityAtTheFrameEndAndTheEmptyAreaGivesItBack) {
    CaptureWorld c;
    SimEntity* flag = c.Flag();
    PresenceCaptureBase& capture = c.CaptureOf(flag);
    // One circle is asked for when the flag is created, around the flag's centre; 5120 is five
    // cells of 1024, the radius when a test leaves the configuration alone.
    ASSERT_EQ(c.triggers->log, std::vector<std::string>{"circle 3584,3584 5120"});
    SimEntity* dog = c.Make("dog", c.w.enemy);
    SimEntity* ally = c.Make("soldier", c.w.ally);
    SimEntity* enemy = c.Make("soldier", c.w.enemy);

    capture.OnEntered(*dog);
    capture.OnEntered(*flag);
    EXPECT_TRUE(capture.Inside().empty()) << "neither a non-capturer nor the entity itself counts";

    // Both are in before the tick, so the order of entry decides: the ally came first and is the
    // one credited.
    capture.OnEntered(*ally);
    capture.OnEntered(*enemy);
    EXPECT_EQ(flag->Owner(), c.w.viewer) << "the change waits for the end of the frame";
    c.Tick();
    EXPECT_EQ(flag->Owner(), c.w.ally);
    ASSERT_EQ(c.Seen(flag).size(), 1u);
    EXPECT_EQ(c.Seen(flag)[0].capturer, ally);
    EXPECT_EQ(c.Seen(flag)[0].oldOwner, c.w.viewer);
    EXPECT_EQ(c.Seen(flag)[0].tags, std::set<std::string>{"infantry"});
    EXPECT_EQ(c.Flashes(), 0);
    // The log still holds the single circle line; an area removed and added again would show as
    // further lines.
    EXPECT_EQ(c.triggers->log.size(), 1u) << "leaving and entering for the owner change keep the area";
    EXPECT_EQ(capture.Inside().size(), 2u);

    // The enemy comes back in after the ally left and went in again: the
    // ally, last in, now stands behind it.
    c.Tick();
    capture.OnExited(*ally);
    capture.OnEntered(*ally);
    c.Tick();
    EXPECT_EQ(flag->Owner(), c.w.enemy);

    // Lets the tick of the last change pass, because reports during it are ignored; without this
    // both exits would be lost and the area would still count as occupied.
    c.Tick();
    capture.OnExited(*enemy);
    capture.OnExited(*ally);
    c.Tick();
    EXPECT_EQ(flag->Owner(), c.w.viewer) << "an empty area falls back to the first owner";
    EXPECT_EQ(c.Flashes(), 1) << "only the local player's gains flash";
    // No entity stands behind a fallback, so the owner's participant entity is named as the
    // capturer, without tags.
    EXPECT_EQ(c.Seen(flag).back().capturer, c.w.viewer->ParticipantEntity());
    EXPECT_TRUE(c.Seen(flag).back().tags.empty());
}

TEST(PresenceCapture, AnUncontestedAreaCapturesOnlyWhileAllInsideAreAllied) {
    // The same ending is reached from two sides: with true the allied pair already owns the flag
    // and the enemy's entry makes it fall back; with false the flag never left the viewer and the
    // enemy's entry must not start a change.
    for (const bool capturedFirst : {true, false}) {
        SCOPED_TRACE(capturedFirst ? "captured" : "not captured");
        CaptureWorld c;
        c.range->RequireUncontested = true;
        SimEntity* flag = c.Flag();
        PresenceCaptureBase& capture = c.CaptureOf(flag);
        SimEntity* first = c.Make("soldier", c.w.ally);
        SimEntity* second = c.Make("soldier", c.w.ally);
        SimEntity* enemy = c.Make("soldier", c.w.enemy);
        if (capturedFirst) {
            capture.OnEntered(*first);
            capture.OnEntered(*second);
            // Two ticks: the first changes the owner at its end, the second ends the pause in
            // which the enemy's entry would be ignored.
            c.Tick(2);
            ASSERT_EQ(flag->Owner(), c.w.ally) << "an allied pair captures";
            capture.OnEntered(*enemy);
        } else {
            // The first inside is the owner's own: nothing to capture.
            SimEntity* own = c.Make("soldier", c.w.viewer);
            capture.OnEntered(*own);
            capture.OnEntered(*first);
            c.Tick(2);
            capture.OnEntered(*enemy);
        }
        c.Tick();
        EXPECT_EQ(flag->Owner(), c.w.viewer) << "contested: back to, or kept with, the first owner";
    }
}

TEST(PresenceCapture, ADestroyedEntityOrSourceCancelsTheQueuedChange) {
    for (const bool destroySource : {true, false}) {
        CaptureWorld c;
        SimEntity* flag = c.Flag();
        SimEntity* soldier = c.Make("soldier", c.w.ally);
        c.CaptureOf(flag).OnEntered(*soldier);
        // Looked up before Destroy, so the final check does not have to ask a destroyed entity for
        // its component; w.kept keeps the entity alive meanwhile.
        const std::vector<CaptureLog::Seen>& seen = c.Seen(flag);
        (destroySource ? soldier : flag)->Destroy();
        // The change was queued by OnEntered and would run at the end of this tick, so the
        // destruction falls just between the two.
        c.Tick();
        EXPECT_EQ(flag->Owner(), c.w.viewer) << (destroySource ? "source" : "entity");
        EXPECT_TRUE(seen.empty());
    }
}

TEST(PresenceCapture, TheAreaIgnoresReportsForTheRestOfTheTickOfAChangeAndCaptureOnceGivesItUp) {
    CaptureWorld c;
    c.range->CaptureOnce = true;
    SimEntity* flag = c.Flag();
    PresenceCaptureBase& capture = c.CaptureOf(flag);
    SimEntity* ally = c.Make("soldier", c.w.ally);
    SimEntity* enemy = c.Make("soldier", c.w.enemy);
    capture.OnEntered(*ally);
    c.Tick();
    ASSERT_EQ(flag->Owner(), c.w.ally);
    // The owner changed at the end of the tick just run, so the area still ignores reports and the
    // enemy's entry leaves the ally alone inside.
    EXPECT_TRUE(capture.Suspended());
    capture.OnEntered(*enemy);
    EXPECT_EQ(capture.Inside().size(), 1u) << "reports of the changing tick are ignored";

    c.Tick();
    EXPECT_FALSE(capture.Suspended()) << "the next world tick takes reports again";
    // Emptying the area would otherwise bring the first owner back, as in the first test. With
    // CaptureOnce the area removes its trigger and stays suspended instead, so the enemy's later
    // entry changes nothing either.
    capture.OnExited(*ally);
    EXPECT_TRUE(capture.Suspended()) << "captured once: the area is given up";
    EXPECT_EQ(c.triggers->log.back(), "remove 1");
    c.Tick();
    EXPECT_EQ(flag->Owner(), c.w.ally) << "and the owner stays";
    capture.OnEntered(*enemy);
    c.Tick();
    EXPECT_EQ(flag->Owner(), c.w.ally);
}

TEST(PresenceCapture, TheCircleMovesOnlyWhenTheCentreChangedAndLeavesWithTheEntity) {
    CaptureWorld c;
    SimEntity* flag = c.Flag();
    SimEntity* soldier = c.Make("soldier", c.w.ally);
    c.CaptureOf(flag).OnEntered(*soldier);
    // Three ticks let the owner change and its pause pass before the log is cleared, so what is
    // logged afterwards comes from the centre alone.
    c.Tick(3);
    c.triggers->log.clear();
    c.Tick(2);
    EXPECT_TRUE(c.triggers->log.empty());
    flag->Get<Spot>().at = Int3Position(4096, 3584, 0);
    // Two ticks but a single line: once the move is reported, the next tick finds the centre
    // unchanged and logs nothing.
    c.Tick(2);
    EXPECT_EQ(c.triggers->log, std::vector<std::string>{"move 1 to 4096"});

    // The soldier is still inside, so the removal has to empty the list as well as drop the
    // trigger.
    c.w.World().RemoveEntity(*flag);
    EXPECT_EQ(c.triggers->log.back(), "remove 1");
    EXPECT_TRUE(c.CaptureOf(flag).Inside().empty());
}

TEST(PresenceCapture, ACellAreaWatchesItsOffsetsOrElseItsOwnCell) {
    struct Case {
        std::vector<CellOffset> offsets;
        std::vector<PackedCell> watched;
    };
    // Offsets are added to the entity's cell (3, 3), so (0, -1) gives (3, 2). The vectors are
    // compared as a whole, so the order of the cells counts too.
    const Case cases[] = {
        {{}, {PackedCell(3, 3)}},
        {{CellOffset(0, 0), CellOffset(1, 0), CellOffset(0, -1)},
         {PackedCell(3, 3), PackedCell(4, 3), PackedCell(3, 2)}},
    };
    for (const Case& test : cases) {
        CaptureWorld c;
        c.cells->CellOffsets = test.offsets;
        SimEntity* post = c.Make("post", c.w.viewer);
        // Two views are checked: what the world was asked to watch and what the area itself says
        // it covers.
        EXPECT_EQ(c.triggers->watched, test.watched);
        EXPECT_EQ(post->Get<CellPresenceCapture>().Cells(), test.watched);
    }
}

} // namespace PresenceCaptureTests
} // namespace Veltor::Common
