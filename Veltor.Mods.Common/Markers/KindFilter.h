#pragma once

// Allow and refuse lists of kind names on an entity. Allows combines every
// enabled filter of the entity: a kind that any filter allows passes; else a
// kind that some filter refuses fails; else the kind passes only when no
// filter has a refuse list (a filter with an allow list alone refuses every
// kind it does not list). An entity without enabled filters allows all.
//
//     KindFilter:
//         AllowedKinds: infantry
//         RefusedKinds: vehicle
//         CancelOnNotice: true

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class KindFilterConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> RefusedKinds;
    std::set<std::string> AllowedKinds;
    // The entity's actions are cancelled when the filter's notice arrives.
    bool CancelOnNotice = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class KindFilter final : public ConditionalComponentOf<KindFilterConfig> {
public:
    explicit KindFilter(const KindFilterConfig& config) : ConditionalComponentOf(&config) {}

    static bool Allows(const SimEntity& entity, std::string_view kind);

    const std::set<std::string>& RefusedKinds() const noexcept { return Config().RefusedKinds; }
    const std::set<std::string>& AllowedKinds() const noexcept { return Config().AllowedKinds; }
    // Cancels the entity's current action when CancelOnNotice is set.
    void Notice(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
