// Arbitrary bytes as data-tree text of the delivering producers and the
// abilities that deliver: "Carrier" (a producer whose units a carrier
// flies in), "Edge" (a producer whose units arrive from the map edge),
// "Dispatch" (the producer-dispatching ability), "Squad" (the squad
// fly-over) and "Drop" (the cargo drop). The text loads into the
// configurations or is refused with the data-tree errors; a rule set made
// of them loads or is refused with a ContentError (a carrier or unit that
// is no flying entity type or lacks what it is aimed with, a listed name
// that is no entity type, a count below 1). Nothing else may raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ProducerDispatchAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/CarrierDeliveryProductionConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeSpawnProductionConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto carrier = std::make_shared<CarrierDeliveryProductionConfig>();
    auto edge = std::make_shared<EdgeSpawnProductionConfig>();
    auto dispatch = std::make_shared<ProducerDispatchAbilityConfig>();
    auto squad = std::make_shared<SquadFlyoverAbilityConfig>();
    auto drop = std::make_shared<CargoDropAbilityConfig>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Carrier") TypedObjectLoader::LoadFieldsFromTextNode(*carrier, entry.Node());
            if (key == "Edge") TypedObjectLoader::LoadFieldsFromTextNode(*edge, entry.Node());
            if (key == "Dispatch") TypedObjectLoader::LoadFieldsFromTextNode(*dispatch, entry.Node());
            if (key == "Squad") TypedObjectLoader::LoadFieldsFromTextNode(*squad, entry.Node());
            if (key == "Drop") TypedObjectLoader::LoadFieldsFromTextNode(*drop, entry.Node());
        }
    });
    if (!loaded) return 0;

    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    descriptors->Add("carrier", EntityDescriptor::FromConfigs("carrier", {std::make_shared<AirMoverConfig>()}));
    descriptors->Add("tank", EntityDescriptor::FromConfigs("tank", {}));
    descriptors->Add("depot", EntityDescriptor::FromConfigs("depot", {carrier, edge}));
    descriptors->Add("beacon", EntityDescriptor::FromConfigs("beacon", {dispatch}));
    descriptors->Add("bomber", EntityDescriptor::FromConfigs("bomber", {std::make_shared<AirMoverConfig>(),
                                                                        std::make_shared<AttackEventSourceConfig>()}));
    descriptors->Add("cargo-plane",
                     EntityDescriptor::FromConfigs("cargo-plane", {std::make_shared<AirMoverConfig>(),
                                                                   std::make_shared<CargoHoldConfig>(),
                                                                   std::make_shared<EventSourceComponentConfig>()}));
    descriptors->Add("airfield", EntityDescriptor::FromConfigs("airfield", {squad, drop}));
    auto none = std::make_shared<const RuleSet::Table>();
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    });
    return 0;
}
