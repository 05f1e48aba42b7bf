// Arbitrary bytes as data-tree text of small entity components: "AreaSource"
// (an area source), "Spread" (resource spreading), "Loan" (an owner loan),
// "ClassSet" (a class set), "Turn" (idle turning), "Partner" (a partner
// link), "Tags" (the tags a new entity starts with) and the visual extras
// "Flung" (a flung piece), "Ring" and "MaxRing" (range rings), "Shake" (a
// destruction shake), "Caption", "Trail" (a motion trail) and "Emitter" (an
// effect emitter). The text loads or is refused with the data-tree errors; a
// rule set made of the configurations loads or is refused with a
// ContentError, and always is when its world keeps no area-source registry.
// Once it stands, the idle turning's waits drawn from a generator stay
// within their bounds and never raise, nor do the flung piece's and the
// emitter's draws, and a keyed entry set filled from the input's bytes lists
// each key once.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/TagsInitValue.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/EffectEmitter.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/FlungPieceComponent.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/MotionTrail.h"
#include "Veltor.Mods.Common/Drawing/Decorations/CaptionDecoration.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/MaxRadiusRingComponent.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingComponent.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/DestructionShakeComponent.h"
#include "Veltor.Mods.Common/Economy/ResourceSpreadComponent.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Markers/ClassSetComponent.h"
#include "Veltor.Mods.Common/Markers/KeyedEntrySet.h"
#include "Veltor.Mods.Common/Markers/PartnerLinkComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/RandomTurnComponent.h"
#include "Veltor.Mods.Common/Ownership/OwnerLoanComponent.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceComponent.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

std::shared_ptr<const RuleSet> Rules(const std::vector<std::shared_ptr<ComponentConfig>>& unit, bool withRegistry) {
    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    std::vector<std::shared_ptr<ComponentConfig>> world;
    if (withRegistry) world.push_back(std::make_shared<AreaSourceRegistryConfig>());
    descriptors->Add("world", EntityDescriptor::FromConfigs("world", std::move(world)));
    descriptors->Add("unit", EntityDescriptor::FromConfigs("unit", unit));
    auto none = std::make_shared<const RuleSet::Table>();
    return RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto source = std::make_shared<AreaSourceComponentConfig>();
    auto spread = std::make_shared<ResourceSpreadComponentConfig>();
    auto loan = std::make_shared<OwnerLoanComponentConfig>();
    auto classes = std::make_shared<ClassSetComponentConfig>();
    auto turn = std::make_shared<RandomTurnComponentConfig>();
    auto partner = std::make_shared<PartnerLinkComponentConfig>();
    TagsInitValue tags(std::vector<std::string>{});
    auto flung = std::make_shared<FlungPieceComponentConfig>();
    flung->Sequence = "piece";
    auto ring = std::make_shared<RadiusRingComponentConfig>();
    auto maxRing = std::make_shared<MaxRadiusRingComponentConfig>();
    auto shake = std::make_shared<DestructionShakeComponentConfig>();
    auto caption = std::make_shared<CaptionDecorationConfig>();
    auto trail = std::make_shared<MotionTrailConfig>();
    auto emitter = std::make_shared<EffectEmitterConfig>();
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "AreaSource") TypedObjectLoader::LoadFieldsFromTextNode(*source, entry.Node());
            if (key == "Spread") TypedObjectLoader::LoadFieldsFromTextNode(*spread, entry.Node());
            if (key == "Loan") TypedObjectLoader::LoadFieldsFromTextNode(*loan, entry.Node());
            if (key == "ClassSet") TypedObjectLoader::LoadFieldsFromTextNode(*classes, entry.Node());
            if (key == "Turn") TypedObjectLoader::LoadFieldsFromTextNode(*turn, entry.Node());
            if (key == "Partner") TypedObjectLoader::LoadFieldsFromTextNode(*partner, entry.Node());
            if (key == "Tags") tags.Initialize(entry.Node());
            if (key == "Flung") TypedObjectLoader::LoadFieldsFromTextNode(*flung, entry.Node());
            if (key == "Ring") TypedObjectLoader::LoadFieldsFromTextNode(*ring, entry.Node());
            if (key == "MaxRing") TypedObjectLoader::LoadFieldsFromTextNode(*maxRing, entry.Node());
            if (key == "Shake") TypedObjectLoader::LoadFieldsFromTextNode(*shake, entry.Node());
            if (key == "Caption") TypedObjectLoader::LoadFieldsFromTextNode(*caption, entry.Node());
            if (key == "Trail") TypedObjectLoader::LoadFieldsFromTextNode(*trail, entry.Node());
            if (key == "Emitter") TypedObjectLoader::LoadFieldsFromTextNode(*emitter, entry.Node());
        }
    });
    if (!loaded) return 0;

    const std::vector<std::shared_ptr<ComponentConfig>> unit = {source, spread,  loan,  classes, turn,  partner, flung,
                                                                ring,   maxRing, shake, caption, trail, emitter};
    using RulesErrors = Fuzzing::ErrorKinds<ContentError>;
    Fuzzing::Check(!Fuzzing::Attempt<RulesErrors>([&] { Rules(unit, false); }));
    if (!Fuzzing::Attempt<RulesErrors>([&] { Rules(unit, true); })) return 0;

    Fuzzing::ByteReader input{data, size};
    MtRandom random(input.Int32());
    for (int i = 0; i < 16; ++i) {
        const int32_t wait = turn->DrawInterval(random);
        Fuzzing::Check(wait == turn->MinimumInterval || (wait > turn->MinimumInterval && wait < turn->MaximumInterval));
        const int32_t distance = random.Next(flung->MinDistance, flung->MaxDistance);
        Fuzzing::Check(distance == flung->MinDistance || distance < flung->MaxDistance);
        random.Next(flung->MinPitch.Angle(), flung->MaxPitch.Angle());
        const int32_t delay = PickFromIntRange(&random, emitter->DelayRange);
        Fuzzing::Check(emitter->DelayRange.empty() || delay >= emitter->DelayRange[0]);
        PickFromIntRange(&random, emitter->LifetimeRange);
        PickFromOffsetRange(&random, emitter->OffsetRange);
        PickFromUnitRange(&random, emitter->SpreadRangeA);
        PickFromUnitRange(&random, emitter->SpreadRangeB);
    }

    KeyedEntrySet set;
    std::set<int32_t> keys;
    for (int step = 0; step < 32 && input.More(); ++step) {
        const int32_t key = input.Byte() % 8;
        keys.insert(key);
        set.Store(input.Int32(), key, input.Int32(), input.Int32());
    }
    std::set<int32_t> listed;
    for (const KeyedEntry& entry : set.Entries()) Fuzzing::Check(listed.insert(entry.Key).second);
    Fuzzing::Check(listed == keys);
    return 0;
}
