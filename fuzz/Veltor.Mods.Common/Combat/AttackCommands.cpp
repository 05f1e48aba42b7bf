// Arbitrary bytes as the commands of peers to the armed units of a small
// world: three bytes a command (its name, its target, and its subject with
// the queued flag), one command a tick for 200 ticks. Names are the two
// attack commands, stop, another command or none; targets are none, an
// enemy, an ally, the subject itself, a destroyed unit, a frozen image (valid
// or not), terrain on the map and terrain off it. Nothing may leave the
// dispatch or the ticks, and two runs of the same bytes must end in the
// same state.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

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

struct Armed {
    Armed() {
        auto fast = HittingWeapon(4, 30);
        fast->ReloadDelay = 3;
        auto burst = HittingWeapon(6, 10);
        burst->Burst = 3;
        burst->BurstDelays = {2, 0};
        burst->ReloadDelay = 9;
        auto second = MountOf(burst, "", "pause");
        second->GroupName = "secondary";
        second->LaunchDelay = 2;
        AddArmedKind(w, "armed", Int3Position(2048, 2048, 0),
                     {MountOf(fast), second, std::make_shared<FireAtConfig>(),
                      Made([] { return std::make_unique<AttackRecorder>(); })},
                     500);
        AddArmedKind(w, "target", Int3Position(4096, 3072, 0), {}, 300);
        w.Start();
        shooters = {w.Described("armed", w.viewer), w.Described("armed", w.viewer)};
        targets.Prepare(w, "target");
        w.World().Tick();
    }

    void Run(const uint8_t* data, std::size_t size) {
        std::size_t at = 0;
        for (int tick = 0; tick < 200; ++tick) {
            if (at + 3 <= size) {
                SimEntity& subject = *shooters[data[at + 2] & 1];
                if ((data[at + 2] & 8) != 0) subject.GrantFlag("pause");
                subject.DeliverCommand(CommandRecord::CreateWithTarget(
                    Fuzzing::AttackTargets::CommandName(data[at]), subject.shared_from_this(),
                    targets.Of(data[at + 1], subject), (data[at + 2] & 2) != 0));
                at += 3;
            }
            w.World().Tick();
        }
    }

    // What the run did, as numbers.
    std::vector<int64_t> State() const {
        std::vector<int64_t> state{w.owned->SyncHash()};
        for (SimEntity* shooter : shooters) {
            state.push_back(shooter->IsIdle() ? 0 : 1);
            for (WeaponMount& mount : shooter->All<WeaponMount>()) {
                state.push_back(mount.FireDelayLeft());
                state.push_back(mount.BurstLeft());
                state.push_back(mount.IdleTicks());
                state.push_back(mount.NextBarrel());
            }
            state.push_back(static_cast<int64_t>(shooter->Get<AttackRecorder>().Lines.size()));
        }
        for (SimEntity* target : {targets.enemy, targets.ally})
            state.push_back(target->Get<RecordingHealth>().HitPoints);
        return state;
    }

    RulesWorld w;
    std::vector<SimEntity*> shooters;
    Fuzzing::AttackTargets targets;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    Veltor::Fuzzing::RunTwiceAlike<Armed>(data, size);
    return 0;
}
