#pragma once

// What the control tests build on: the carrying tests' world with a truck
// of the viewer that takes control with its "mind" armament, holding
// "controlling" per entity, and enemy riflemen that can be controlled,
// holding "controlled" meanwhile (released after their home owner lost,
// they go to the ally "Multi1"); "heavy" entities cannot be controlled.

#include "Veltor.Mods.Yarv2/Control/ControlSource.h"
#include "Veltor.Mods.Yarv2/Control/ControlSourceConfig.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntityConfig.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <memory>
#include <vector>

namespace Veltor::Yarv2::Testing {

inline std::shared_ptr<ControlSourceConfig> ControlSourceRules(int32_t capacity, bool discardOldest, bool flags) {
    auto source = std::make_shared<ControlSourceConfig>();
    source->Armaments = {"mind"};
    if (flags) source->ControllingFlag = "controlling";
    source->Capacity = capacity;
    source->DiscardOldest = discardOldest;
    source->EvaluateDefaultConditions();
    return source;
}

inline std::shared_ptr<ControlledEntityConfig> ControlledRules(bool flags) {
    auto controlled = std::make_shared<ControlledEntityConfig>();
    if (flags) controlled->ControlledFlag = "controlled";
    controlled->FallbackOwner = "Multi1";
    controlled->EvaluateDefaultCondition();
    return controlled;
}

// The extras join the truck's configurations (and the riflemen's, with
// riflesToo).
struct ControlWorld {
    // Without flags only the components themselves tell a link.
    explicit ControlWorld(int32_t capacity = 1, bool discardOldest = true, bool flags = true,
                          std::vector<std::shared_ptr<ComponentConfig>> truckExtras = {}, bool riflesToo = false)
        : controlled(ControlledRules(flags)), w(TruckParts(capacity, discardOldest, flags, truckExtras),
                                                RifleParts(controlled, riflesToo ? truckExtras : NoParts())) {}

    using NoParts = std::vector<std::shared_ptr<ComponentConfig>>;
    static std::vector<std::shared_ptr<ComponentConfig>>
    RifleParts(std::shared_ptr<ComponentConfig> controlled, std::vector<std::shared_ptr<ComponentConfig>> extras) {
        extras.insert(extras.begin(), std::move(controlled));
        return extras;
    }

    static std::vector<std::shared_ptr<ComponentConfig>>
    TruckParts(int32_t capacity, bool discardOldest, bool flags, std::vector<std::shared_ptr<ComponentConfig>> extras) {
        extras.insert(extras.begin(), ControlSourceRules(capacity, discardOldest, flags));
        return extras;
    }

    SimEntity& Truck() { return w.Make("truck", w.viewer, PackedCell(6, 6)); }
    SimEntity& Rifle(int32_t x, ParticipantObject* owner = nullptr) {
        return w.Make("rifle", owner != nullptr ? owner : w.enemy, PackedCell(x, 9));
    }
    static ControlSource& SourceOf(SimEntity& e) { return e.Get<ControlSource>(); }
    static ControlledEntity& LinkOf(SimEntity& e) { return e.Get<ControlledEntity>(); }
    static void Hit(SimEntity& truck, SimEntity& victim, const char* armament = "mind") {
        SourceOf(truck).OnAttacking(truck, CommandTarget::Entity(victim.shared_from_this()), armament);
    }
    static std::vector<SimEntity*> Listed(SimEntity& truck) {
        std::vector<SimEntity*> all;
        for (const std::shared_ptr<SimEntity>& e : SourceOf(truck).Controlled()) all.push_back(e.get());
        return all;
    }

    std::shared_ptr<ControlledEntityConfig> controlled;
    CarrierWorld w;
};

} // namespace Veltor::Yarv2::Testing
