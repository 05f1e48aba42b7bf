// Arbitrary bytes as peers' commands to the first game's support abilities
// and relocations in a small world: five bytes a command (its kind, the
// target's column and row, a further byte for the record's extra cell and
// value, and flags: the kind of target, queued, silent), one command a
// tick, then a few quiet ticks. The kinds are the rows of Kinds below: the
// ability commands reach the participant's charge timers (all charged at
// once, so every command is carried out), or the caster's ability itself,
// as a timer would hand it over; the relocation goes to a flyer that has
// one. Targets are cells and positions on and off the map, entities and
// none. Every command is refused or applied and nothing may raise; two
// runs of the same bytes must end with the same synchronisation hash.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponent.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncher.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncher.h"

#include "FuzzSupport.h"
#include "RunTwiceAlike.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/DeliveryWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Tesk;
using Veltor::Tesk::Testing::CellMiddle;

// Who a command is for.
enum class Subject {
    // The viewer's participant entity: its charge timers carry the command out.
    Participant,
    // The caster's ability of the command's name, called as its timer would.
    Ability,
    // The flyer with a cell relocation.
    Mover,
};

struct CommandKind {
    std::string_view Name;
    Subject Who;
};

// One row a kind of command.
constexpr CommandKind Kinds[] = {
    {"Deliver", Subject::Participant},
    {"Mark", Subject::Participant},
    {"Launch", Subject::Participant},
    {"Deliver", Subject::Ability},
    {"Mark", Subject::Ability},
    {"Launch", Subject::Ability},
    {EntityCellTargetComponent::CommandName, Subject::Mover},
    {"", Subject::Participant},
};

struct Scene : Veltor::Tesk::Testing::DeliveryWorld<AirDeliveryComponentConfig> {
    Scene() {
        config->CommandName = "Deliver";
        config->UnitTypes = {"pod", "rockpod", "nowhere"};
        config->UnitCount = {0, 4};
        config->Radius = 2;
        config->MarkerEntity = "beacon";
        config->MarkerDuration = 2;
        config->ArrivalWeaponName = "blast";
        config->ChargeTicks = 0;
        marker->CommandName = "Mark";
        marker->MarkerEntity = "beacon";
        marker->MarkerDuration = 1;
        marker->LaunchWeaponName = "blast";
        effect->CommandName = "Launch";
        effect->EffectWeaponName = "blast";
        relocation->Radius = 3;
        for (Common::ChargedAbilityConfig* c : {static_cast<Common::ChargedAbilityConfig*>(marker.get()),
                                                static_cast<Common::ChargedAbilityConfig*>(effect.get())}) {
            c->BeginsReady = true;
            c->ChargeTicks = 0;
            c->EvaluateDefaultConditions();
        }
        relocation->EvaluateDefaultCondition();
        w.AddDescriptor("mover", {Flyer({"Grass"}), relocation});
        w.cells.tileOf = [](int32_t u, int32_t v) {
            return (u + v) % 3 == 0 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
        };
        marker->RuleSetLoaded(Rules(), RuleSetHookOwner{"caster"});
        effect->RuleSetLoaded(Rules(), RuleSetHookOwner{"caster"});
        Start(CellMiddle(2, 2), {marker, effect});
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        inits.Add(std::make_shared<Common::LocationInit>(PackedCell(5, 5)));
        mover = World().CreateEntity(true, "mover", inits);
        w.kept.push_back(mover);
        World().Tick();
    }

    CommandTarget TargetOf(uint8_t flags, uint8_t x, uint8_t y) {
        const int32_t column = x % 16 - 4;
        const int32_t row = y % 16 - 4;
        switch (flags % 4) {
        case 0: return CommandTarget::Cell(*World().Map(), PackedCell(column, row), static_cast<uint8_t>(x >> 4));
        case 1: return CommandTarget::Position(CellMiddle(column, row) + Int3Offset(y - 128, x - 128, x));
        case 2: return CommandTarget::Entity((x & 1) != 0 ? caster : mover);
        default: return CommandTarget();
        }
    }

    void Send(Fuzzing::ByteReader& in) {
        const CommandKind& kind = Kinds[in.Byte() % std::size(Kinds)];
        const uint8_t x = in.Byte();
        const uint8_t y = in.Byte();
        const uint8_t extra = in.Byte();
        const uint8_t flags = in.Byte();
        std::shared_ptr<SimEntity> subject = kind.Who == Subject::Mover ? mover : caster;
        if (kind.Who == Subject::Participant) subject = w.viewer->ParticipantEntity()->shared_from_this();
        CommandRecord record(std::string(kind.Name), subject, TargetOf(flags, x, y), std::nullopt, (flags & 4) != 0,
                             nullptr, PackedCell(extra % 16 - 4, extra / 16 - 4), extra, nullptr);
        record.SetSilent((flags & 8) != 0);
        if (kind.Who != Subject::Ability) {
            if (!subject->Disposed()) subject->DeliverCommand(record);
            return;
        }
        for (Common::ChargedAbility& ability : caster->All<Common::ChargedAbility>())
            if (ability.Config().CommandName == kind.Name) ability.CarryOut(*caster, record, *manager);
    }

    void Run(const uint8_t* data, std::size_t size) {
        Fuzzing::ByteReader in{data, size};
        for (int step = 0; step < 64 && in.More(); ++step) {
            Send(in);
            World().Tick();
        }
        for (int tick = 0; tick < 8; ++tick) World().Tick();
    }

    std::vector<int64_t> State() {
        std::vector<int64_t> state{World().SyncHash(), static_cast<int64_t>(World().EntitiesById().size()),
                                   static_cast<int64_t>(World().Effects().size()),
                                   static_cast<int64_t>(impacts->Hits.size())};
        for (const auto& [id, e] : World().EntitiesById())
            if (e->Position() != nullptr) state.push_back(e->Location().Bits());
        return state;
    }

    std::shared_ptr<TargetMarkerLauncherConfig> marker = std::make_shared<TargetMarkerLauncherConfig>();
    std::shared_ptr<EffectLauncherConfig> effect = std::make_shared<EffectLauncherConfig>();
    std::shared_ptr<EntityCellTargetComponentConfig> relocation = std::make_shared<EntityCellTargetComponentConfig>();
    std::shared_ptr<SimEntity> mover;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    Veltor::Fuzzing::RunTwiceAlike<Scene>(data, size);
    return 0;
}
