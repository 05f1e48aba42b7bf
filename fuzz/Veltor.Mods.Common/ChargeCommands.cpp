// Arbitrary bytes as a program run against one participant's charge
// timers: ticks, arrivals and departures of entities with charged
// abilities (three configurations: shared, per entity, single use and
// ready at once), switching and pausing them, the developer switches, and
// commands with any name, target, extra value and flags reaching the
// participant's entity. Nothing is raised, and after every step each timer
// keeps its charge within 0..ChargeTicks x 100.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Builds the whole test world in its constructor. The member initializers run before the
// constructor body, so the world and both extra configurations already exist when the body fills
// them in. All settings and descriptors must be in place before world.Start().
struct Scene {
    Scene() {
        // This also sets the bound tested by CheckCharges: 30 ticks allow a remaining charge of 0
        // to 3000, while the 5 ticks of perEntity allow 0 to 500.
        world.ability->ChargeTicks = 30;
        // The names "off" and "hold" must match the flags granted in the step loop below,
        // otherwise those steps would never touch these two expressions.
        world.ability->Condition = std::make_shared<FlagExpression>("!off");
        world.ability->SecondFlagExpression = std::make_shared<FlagExpression>("hold");
        world.ability->ShowHighlight = true;
        world.ability->Prerequisites = {"radar"};
        perEntity->ChargeTicks = 5;
        perEntity->PerEntityKey = true;
        singleUse->ChargeTicks = 2;
        singleUse->SingleUse = true;
        singleUse->BeginsReady = true;
        singleUse->CommandName = "Single";
        // Runs after the fields are set and before the configurations are handed to their
        // descriptors.
        for (auto* config : {perEntity.get(), singleUse.get()}) config->EvaluateDefaultConditions();
        world.w.AddDescriptor("each", {std::make_shared<Common::Testing::MadeBy>([] {
                                           return std::make_unique<Common::Testing::Spot>(Int3Position(2048, 2048, 0));
                                       }),
                                       perEntity});
        world.w.AddDescriptor("once", {singleUse});
        world.Start();
    }
    Common::Testing::ChargeWorld world;
    std::shared_ptr<Common::Testing::PlainAbilityConfig> perEntity =
        std::make_shared<Common::Testing::PlainAbilityConfig>();
    std::shared_ptr<Common::Testing::PlainAbilityConfig> singleUse =
        std::make_shared<Common::Testing::PlainAbilityConfig>();
};

// Three quarters of the byte values (0 to 191) pick the key of an existing timer, so that many
// commands reach one: byte 100 with three timers takes index 100 % 3 = 1. Higher values, or an
// empty timer list, give a free name of 0 to 11 arbitrary bytes, which may include zero bytes.
std::string NameOf(Fuzzing::ByteReader& in, const ChargeTimerManager& manager) {
    const uint8_t choice = in.Byte();
    const std::size_t count = manager.Timers().Count();
    if (choice < 192 && count > 0) return manager.Timers().At(choice % count).first;
    std::string name;
    for (uint8_t length = in.Byte() % 12; length > 0; --length) name.push_back(static_cast<char>(in.Byte()));
    return name;
}

CommandTarget TargetOf(Fuzzing::ByteReader& in, Common::Testing::ChargeWorld& w,
                       const std::vector<SimEntity*>& entities) {
    switch (in.Byte() % 4) {
    case 0: return CommandTarget::None;
    case 1: {
        // The signed cast makes negative cells reachable: byte 255 becomes -1, and the range is
        // -128 to 127.
        const int32_t x = static_cast<int8_t>(in.Byte());
        const int32_t y = static_cast<int8_t>(in.Byte());
        return CommandTarget::Cell(*w.World().Map(), PackedCell(x, y), in.Byte() % 6);
    }
    case 2: return CommandTarget::Position(Int3Position(in.Int32(), in.Int32(), in.Int32()));
    default:
        // Guards the modulo below against a division by zero.
        if (entities.empty()) return CommandTarget::None;
        // The entity may be out of the world at this point, because removal leaves its pointer in
        // the list.
        return CommandTarget::Entity(entities[in.Byte() % entities.size()]->shared_from_this());
    }
}

void CheckCharges(const ChargeTimerManager& manager) {
    for (const auto& [key, timer] : manager.Timers())
        Fuzzing::Check(timer->Remaining() >= 0 && timer->Remaining() <= timer->ChargeTicks() * 100);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scene scene;
    Common::Testing::ChargeWorld& w = scene.world;
    Fuzzing::ByteReader in{data, size};
    std::vector<SimEntity*> entities;
    // Each token is kept with the entity that granted it, since it has to be revoked on that same
    // entity.
    std::vector<std::pair<SimEntity*, int32_t>> flags;
    SimEntity& own = *w.w.viewer->ParticipantEntity();
    // Stops when the bytes run out or after 2000 steps, which bounds the time of a long input.
    for (int steps = 0; in.More() && steps < 2000; ++steps) {
        switch (in.Byte() % 8) {
        case 0:
        case 1: w.Tick(1 + in.Byte() % 8); break;
        case 2: {
            static const char* const kinds[] = {"caster", "each", "once", "radar"};
            ParticipantObject* owner = in.Byte() % 4 == 0 ? w.w.enemy : w.w.viewer;
            // Coordinates go from 0 to 255 * 64 = 16320 in steps of 64.
            const Int3Position at(in.Byte() * 64, in.Byte() * 64, 0);
            entities.push_back(&w.Make(kinds[in.Byte() % 4], owner, at));
            break;
        }
        case 3:
            if (!entities.empty()) {
                SimEntity* e = entities[in.Byte() % entities.size()];
                // Toggles presence: an entity in the world leaves it, and one that left earlier
                // comes back as the same object.
                if (e->InWorld())
                    w.World().RemoveEntity(*e);
                else
                    w.World().AddEntity(*e);
            }
            break;
        case 4:
            if (!entities.empty()) {
                SimEntity* e = entities[in.Byte() % entities.size()];
                flags.emplace_back(e, e->GrantFlag(in.Byte() % 2 == 0 ? "off" : "hold"));
            }
            break;
        case 5:
            if (!flags.empty()) {
                const std::size_t i = in.Byte() % flags.size();
                // The pair is dropped below whether or not the token was still held, so no token
                // is revoked twice.
                if (flags[i].first->HasFlagToken(flags[i].second)) flags[i].first->RevokeFlag(flags[i].second);
                flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        case 6: {
            // One byte sets all three switches, so a step can also turn them off: 5 (binary 101)
            // enables the first and third and clears the second.
            const uint8_t bits = in.Byte();
            w.debug->SetEnabled(bits & 1);
            w.debug->SetFastCharge(bits & 2);
            w.debug->SetIgnorePrerequisites(bits & 4);
            break;
        }
        default: {
            std::string name = NameOf(in, *w.manager);
            CommandTarget target = TargetOf(in, w, entities);
            const bool queued = in.Byte() & 1;
            CommandRecord command =
                CommandRecord::CreateWithTarget(std::move(name), own.shared_from_this(), std::move(target), queued);
            // Keeps the 32 bits as they are, so -1 is sent as 4294967295.
            command.SetExtraData(static_cast<uint32_t>(in.Int32()));
            command.SetSilent(in.Byte() & 1);
            own.DeliverCommand(command);
            break;
        }
        }
        // Also runs after steps that found an empty list and did nothing.
        CheckCharges(*w.manager);
    }
    return 0;
}
