// Arbitrary bytes as data-tree text of a crush seeker: the "CrushSeeker"
// entry loads into its configuration and the rules-loaded checks run.
// Loading may refuse the text with the data-tree errors or a ContentError; a
// configuration that loads must never raise later: an entity made of it is
// enabled, idles and changes owner as the input's bytes say.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerComponent.h"

#include "FixtureParts.h"
#include "FuzzSupport.h"
#include "TwoSides.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CrushSeekerConfig seeker;
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ContentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true))
            if (entry.Key().View() == "CrushSeeker") TypedObjectLoader::LoadFieldsFromTextNode(seeker, entry.Node());
        seeker.EvaluateDefaultCondition();
        seeker.CheckSeekDelays();
    });
    if (!loaded) return 0;

    SimulationWorld world;
    const auto sides = Fuzzing::SetTwoHostileSides(world);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<CrushSeekerComponent>(seeker));
    Fuzzing::AddStandingParts(parts, 2, 2);
    std::shared_ptr<SimEntity> entity = world.CreateEntityInWorld("unit", std::move(parts));
    entity->ChangeOwner(sides.first);
    CrushSeekerComponent& component = entity->Get<CrushSeekerComponent>();
    Fuzzing::Check(component.IsDisabled() || component.SeekDelay() >= seeker.MinSeekDelay);

    Fuzzing::ByteReader input{data, size};
    for (int step = 0; step < 64 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        switch (op & 3) {
        case 0: component.IdleTick(*entity); break;
        case 1: entity->Tick(); break;
        case 2: entity->ChangeOwner((op & 8) != 0 ? sides.second : sides.first); break;
        default: break;
        }
    }
    return 0;
}
