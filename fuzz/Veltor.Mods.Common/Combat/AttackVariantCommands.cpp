// Arbitrary bytes as the commands of peers to a tracking unit, a stationary
// unit and a carrier that fires its passengers' weapons through ports:
// three bytes a command (its name, its target, and its subject with the
// queued flag and whether a passenger boards or leaves), one command a tick,
// then 30 ticks more for what they started to play out, 200 ticks at most.
// Targets are none, an enemy, an ally, the subject itself, a destroyed unit,
// a frozen image (valid or not), terrain on the map and terrain off it.
// Nothing may leave the dispatch or the ticks, and two runs of the same
// bytes must end in the same state.
//
// Ticking is most of an input's time, so a short input ends soon after its
// last command. A longer wait is still there to be found: a command without
// a name, aimed at nothing and with no passenger flags, is a tick in which
// nothing is ordered.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"

#include "AttackTargets.h"
#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

struct Variants {
    Variants() {
        auto fast = HittingWeapon(4, 30);
        fast->ReloadDelay = 3;
        auto ports = std::make_shared<LoopholeAttackComponentConfig>();
        for (int32_t yaw : {0, 256, 512, 768}) {
            ports->LoopholeOffsets.push_back(Int3Offset(128, 0, 0));
            ports->LoopholeYaws.push_back(TurnAngle(yaw));
            ports->LoopholeArcs.push_back(TurnAngle(96));
        }
        ports->BuildLoopholes();
        AddArmedKind(w, "tracking", Int3Position(2048, 2048, 0),
                     {MountOf(fast), std::make_shared<TrackingAttackComponentConfig>()}, 500);
        AddArmedKind(w, "stationary", Int3Position(3072, 2048, 0),
                     {MountOf(fast), std::make_shared<StationaryAttackComponentConfig>()}, 500);
        AddArmedKind(w, "carrier", Int3Position(2048, 3072, 0),
                     {ports, Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); })}, 500);
        AddArmedKind(w, "rider", Int3Position(2048, 3072, 0), {MountOf(fast)}, 100);
        AddArmedKind(w, "target", Int3Position(4096, 3072, 0), {}, 300);
        w.Start();
        shooters = {w.Described("tracking", w.viewer), w.Described("stationary", w.viewer),
                    w.Described("carrier", w.viewer)};
        riders = {w.Described("rider", w.viewer), w.Described("rider", w.viewer)};
        targets.Prepare(w, "target");
        w.World().Tick();
    }

    static constexpr std::size_t MostTicks = 200;
    static constexpr std::size_t TicksAfterCommands = 30;

    void Run(const uint8_t* data, std::size_t size) {
        LoopholeAttackComponent& carrier = shooters[2]->Get<LoopholeAttackComponent>();
        const std::size_t ticks = std::min(MostTicks, size / 3 + TicksAfterCommands);
        std::size_t at = 0;
        for (std::size_t tick = 0; tick < ticks; ++tick) {
            if (at + 3 <= size) {
                const uint8_t flags = data[at + 2];
                SimEntity& subject = *shooters[flags % 3];
                SimEntity& rider = *riders[(flags >> 3) & 1];
                if ((flags & 16) != 0) carrier.OnPassengerEntered(*shooters[2], rider);
                if ((flags & 32) != 0) carrier.OnPassengerExited(*shooters[2], rider);
                subject.DeliverCommand(CommandRecord::CreateWithTarget(
                    Fuzzing::AttackTargets::CommandName(data[at]), subject.shared_from_this(),
                    targets.Of(data[at + 1], subject), (flags & 64) != 0));
                at += 3;
            }
            w.World().Tick();
        }
    }

    std::vector<int64_t> State() const {
        std::vector<int64_t> state{w.owned->SyncHash()};
        for (SimEntity* shooter : shooters) state.push_back(shooter->IsIdle() ? 0 : 1);
        for (SimEntity* rider : riders)
            for (WeaponMount& mount : rider->All<WeaponMount>()) state.push_back(mount.FireDelayLeft());
        state.push_back(static_cast<int64_t>(shooters[2]->Get<LoopholeAttackComponent>().PassengerWeapons().size()));
        for (SimEntity* target : {targets.enemy, targets.ally})
            state.push_back(target->Get<RecordingHealth>().HitPoints);
        return state;
    }

    RulesWorld w;
    std::vector<SimEntity*> shooters;
    std::vector<SimEntity*> riders;
    Fuzzing::AttackTargets targets;
};

} // namespace

// A world that ticks reaches tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    Veltor::Fuzzing::RunTwiceAlike<Variants>(data, size);
    return 0;
}
