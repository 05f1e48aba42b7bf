// Arbitrary bytes as the commands of peers to a scan-move carrier, an
// attack event source and a flyer that may be brought down mid-run: three
// bytes a command (its name, its target, and its subject with the queued
// flag, whether the flyer starts to crash and where the event source
// aims), one command a tick for 200 ticks. Targets are those of the attack
// command fuzzers (none, enemy, ally, self, destroyed, frozen images,
// terrain on and off the map). Nothing may leave the dispatch or the ticks,
// and two runs of the same bytes must end in the same state.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSource.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponent.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include "AttackTargets.h"
#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

std::string CommandName(uint8_t code) {
    switch (code % 4) {
    case 0: return std::string(CommandNames::MoveAndEngage);
    case 1: return std::string(CommandNames::MoveAndStorm);
    default: return Fuzzing::AttackTargets::CommandName(code >> 2);
    }
}

struct Subjects {
    Subjects() {
        auto weapon = HittingWeapon(4, 30);
        weapon->ReloadDelay = 3;
        scanMove.AllowUnexploredTarget = false;
        crash.CrashWeapon.clear();
        crash.FallSpeed = 60;
        flight.Speed = 80;
        AddArmedKind(w, "carrier", Int3Position(2048, 2048, 0),
                     {MountOf(weapon), std::make_shared<FireAtConfig>(),
                      Made([this] { return std::make_unique<ScanMoveComponent>(scanMove); })},
                     500);
        AddArmedKind(w, "source", Int3Position(3072, 2048, 0),
                     {MountOf(weapon), std::make_shared<AttackEventSourceConfig>(),
                      Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); })},
                     500);
        AddArmedKind(w, "target", Int3Position(4096, 3072, 0), {}, 300);
        w.Start();
        carrier = w.Described("carrier", w.viewer);
        source = w.Described("source", w.viewer);
        AirMoverStart start;
        start.Position = Int3Position(3072, 3072, 600);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<AirMover>(flight, start));
        parts.push_back(std::make_unique<CrashFallComponent>(crash, w.viewer));
        std::shared_ptr<SimEntity> made = w.World().CreateEntity(false, "flyer", std::move(parts));
        made->SetOwner(w.viewer);
        w.World().AddEntity(*made);
        w.kept.push_back(made);
        flyer = made.get();
        AttackEventSource& events = source->Get<AttackEventSource>();
        events.RangeReached().Add([this](SimEntity&) { ++reached; });
        events.RangeLeft().Add([this](SimEntity&) { ++left; });
        targets.Prepare(w, "target");
        w.World().Tick();
    }

    void Run(const uint8_t* data, std::size_t size) {
        std::size_t at = 0;
        for (int tick = 0; tick < 200; ++tick) {
            if (at + 3 <= size) {
                const uint8_t flags = data[at + 2];
                SimEntity* subjects[] = {carrier, source, flyer};
                SimEntity& subject = *subjects[flags % 3];
                if ((flags & 8) != 0 && !crashing && flyer->InWorld()) {
                    crashing = true;
                    flyer->Get<CrashFallComponent>().Start(*flyer);
                }
                if ((flags & 16) != 0)
                    source->Get<AttackEventSource>().SetTargetPosition(
                        Int3Position(data[at] * 64 - 4096, data[at + 1] * 48, (flags >> 5) * 300));
                // As the dispatch does: a dead or wrecked subject takes no command.
                if (!subject.IsDead())
                    subject.DeliverCommand(
                        CommandRecord::CreateWithTarget(CommandName(data[at]), subject.shared_from_this(),
                                                        targets.Of(data[at + 1], subject), (flags & 128) != 0));
                at += 3;
            }
            w.World().Tick();
        }
    }

    std::vector<int64_t> State() const {
        std::vector<int64_t> state{w.owned->SyncHash(), reached, left};
        for (SimEntity* subject : {carrier, source}) state.push_back(subject->IsIdle() ? 0 : 1);
        state.push_back(flyer->IsDead() ? -1 : flyer->CenterPosition().Z);
        state.push_back(source->Get<AttackEventSource>().InRange() ? 1 : 0);
        for (SimEntity* target : {targets.enemy, targets.ally})
            state.push_back(target->Get<RecordingHealth>().HitPoints);
        return state;
    }

    ScanMoveComponentConfig scanMove;
    CrashFallComponentConfig crash;
    AirMoverConfig flight;
    RulesWorld w;
    SimEntity* carrier = nullptr;
    SimEntity* source = nullptr;
    SimEntity* flyer = nullptr;
    int64_t reached = 0;
    int64_t left = 0;
    bool crashing = false;
    Fuzzing::AttackTargets targets;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    Veltor::Fuzzing::RunTwiceAlike<Subjects>(data, size);
    return 0;
}
