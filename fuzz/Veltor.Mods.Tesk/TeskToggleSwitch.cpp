// Arbitrary bytes as a program run against a toggled ability: ticks,
// plants that provide it arriving and leaving, breaking and mending them,
// charge given from outside, switch requests, and switch commands with any
// extra value (and now and then another name or another subject) reaching
// the participant's entity. Nothing is raised; after every step the charge
// stays within ChargeTicks x 100 from above, a running ability is armed and
// active, and every plant holds its flag exactly while it is switched on.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProvider.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggleWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Tesk;

void CheckState(Tesk::Testing::ToggleWorld& t, const std::vector<SimEntity*>& plants) {
    if (t.manager->TimerFor(t.config->CommandName) != nullptr) {
        const ToggledChargeTimer& timer = t.Timer();
        Fuzzing::Check(timer.Remaining() <= timer.ChargeTicks() * 100);
        if (timer.Running()) Fuzzing::Check(timer.Armed());
    }
    for (SimEntity* plant : plants) {
        if (plant->Disposed()) continue;
        const auto& provider = plant->Get<ToggledPowerProvider>();
        Fuzzing::Check(Tesk::Testing::Holds(*plant, "powered") == provider.SwitchedOn());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tesk::Testing::ToggleWorld t;
    t.config->Condition = std::make_shared<FlagExpression>("!broken");
    t.config->ChargeTicks = 6;
    t.config->DrainPerTick = 150;
    t.Start();
    Fuzzing::ByteReader in{data, size};
    std::vector<SimEntity*> plants;
    std::vector<std::pair<SimEntity*, int32_t>> breaks;
    SimEntity& own = *t.w.viewer->ParticipantEntity();
    for (int steps = 0; in.More() && steps < 2000; ++steps) {
        switch (in.Byte() % 8) {
        case 0:
        case 1: t.Tick(1 + in.Byte() % 8); break;
        case 2: plants.push_back(&t.Make()); break;
        case 3:
            if (!plants.empty()) {
                SimEntity* plant = plants[in.Byte() % plants.size()];
                if (plant->InWorld())
                    t.w.World().RemoveEntity(*plant);
                else if (!plant->Disposed())
                    t.w.World().AddEntity(*plant);
            }
            break;
        case 4:
            if (!plants.empty()) {
                SimEntity* plant = plants[in.Byte() % plants.size()];
                if (in.Byte() % 2 == 0) {
                    breaks.emplace_back(plant, plant->GrantFlag("broken"));
                } else if (!breaks.empty()) {
                    const std::size_t i = in.Byte() % breaks.size();
                    if (breaks[i].first->HasFlagToken(breaks[i].second)) breaks[i].first->RevokeFlag(breaks[i].second);
                    breaks.erase(breaks.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            break;
        case 5:
            if (t.manager->TimerFor(t.config->CommandName) != nullptr) t.Timer().AddCharge(in.Int32() % 5000);
            break;
        case 6:
            if (t.manager->TimerFor(t.config->CommandName) != nullptr) t.Timer().RequestSwitch();
            for (const CommandRecord& issued : std::exchange(t.commands.Issued, {})) own.DeliverCommand(issued);
            break;
        default: {
            const uint8_t form = in.Byte();
            const std::string name = form % 8 == 0 ? std::string("Other") : t.config->CommandName;
            SimEntity& subject = form % 16 == 1 && !plants.empty() ? *plants.front() : own;
            own.DeliverCommand(ToggledChargeTimer::SwitchCommand(subject, name, static_cast<uint32_t>(in.Int32())));
            break;
        }
        }
        CheckState(t, plants);
    }
    return 0;
}
