// Arbitrary bytes as data-tree text of automatic targeting and a target
// priority: the "AutoTarget" and "Priority" entries load into their
// configurations and the rules-loaded checks run. Loading may refuse the
// text with the data-tree errors or a ContentError; a configuration that
// loads must never raise later: an entity made of it takes stance
// commands, ticks, idle ticks, scans and hits chosen by the input's bytes.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRule.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include "FixtureParts.h"
#include "FuzzSupport.h"
#include "TwoSides.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

// The input is used twice: first as text that fills two configurations, then, if they loaded, read
// again from its first byte as steps against an entity built from them. Both configurations are
// declared ahead of the world and the parts, so they outlive the components that are handed them.
// Each step spends one byte on the operation, whose low three bits choose the call and whose
// higher bits serve as flags, and some operations read a further number. After every step the scan
// delay must not be negative.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AutoTargetConfig targeting;
    TargetPriorityRuleConfig priority;
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ContentError>>;
    // The finishing calls belong inside the guarded block, so that a refusal from them also counts
    // as refused text.
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            // Other keys are passed over, and a repeated key loads into the same object again.
            if (key == "AutoTarget") TypedObjectLoader::LoadFieldsFromTextNode(targeting, entry.Node());
            if (key == "Priority") TypedObjectLoader::LoadFieldsFromTextNode(priority, entry.Node());
        }
        targeting.EvaluateDefaultCondition();
        targeting.FinishLoading();
        priority.EvaluateDefaultCondition();
    });
    // A refusal can leave the configurations half filled, so nothing may be built from them.
    if (!loaded) return 0;

    SimulationWorld world;
    const auto sides = Fuzzing::SetTwoHostileSides(world);
    ParticipantObject* red = sides.first;
    ParticipantObject* blue = sides.second;

    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<TargetPriorityRule>(&priority));
    parts.push_back(std::make_unique<AutoTargetComponent>(targeting, red, nullptr));
    Fuzzing::AddStandingParts(parts, 2, 2);
    std::shared_ptr<SimEntity> entity = world.CreateEntityInWorld("unit", std::move(parts));
    entity->ChangeOwner(red);
    std::vector<std::unique_ptr<Object>> otherParts;
    Fuzzing::AddStandingParts(otherParts, 4, 3);
    std::shared_ptr<SimEntity> other = world.CreateEntityInWorld("other", std::move(otherParts));
    other->ChangeOwner(blue);
    // The component's pointer went away with the parts, so it is fetched from the entity, which
    // stays alive for the whole loop.
    AutoTargetComponent& auto_ = entity->Get<AutoTargetComponent>();

    Fuzzing::ByteReader input{data, size};
    for (int step = 0; step < 64 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        switch (op & 7) {
        case 0: {
            CommandRecord command =
                CommandRecord::CreateBasic(std::string(CommandNames::SetTargetingStance), entity, false);
            // Any 32-bit value can arrive as the stance; -1 becomes 4294967295.
            command.SetExtraData(static_cast<uint32_t>(input.Int32()));
            entity->DeliverCommand(command);
            break;
        }
        case 1: auto_.Tick(*entity); break;
        case 2: auto_.IdleTick(*entity); break;
        // Bits 8, 16 and 32 are the three arguments: 43 is 32 + 8 + 3, so it scans with true,
        // false, true.
        case 3: auto_.ScanForTarget(*entity, (op & 8) != 0, (op & 16) != 0, (op & 32) != 0); break;
        case 4: {
            DamageEvent event;
            // The amount is signed, so zero and negative damage occur too.
            event.Damage = DamageRecord({}, input.Int32());
            event.Attacker = (op & 8) != 0 ? other.get() : nullptr;
            auto_.OnDamaged(*entity, event);
            break;
        }
        // Op 13 hands the entity to blue, which also owns the other unit; op 5 returns it to red.
        case 5: entity->ChangeOwner((op & 8) != 0 ? blue : red); break;
        default: break;
        }
        Fuzzing::Check(auto_.ScanDelay() >= 0);
    }
    return 0;
}
