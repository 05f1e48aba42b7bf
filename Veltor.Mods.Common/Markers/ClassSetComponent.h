#pragma once

// Gives an entity a set of classes that other rules read through it, and
// answers whether the entity is open to another one: never while the
// component is disabled; always when the entity has no filtered acceptors,
// or the other entity lives and its kind carries an acceptor override;
// otherwise only when every acceptor agrees (a disabled acceptor agrees).

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Markers/EntityClassSet.h"
#include "Veltor.Mods.Common/Markers/FilteredAcceptorList.h"

#include <cstddef>

namespace Veltor::Common {

class ClassSetComponentConfig final : public ConditionalComponentConfig {
public:
    EntityClassSet Classes;
    // Handed on unchanged to whoever reads the class set.
    bool Flag = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ClassSetComponent final : public ConditionalComponent {
public:
    explicit ClassSetComponent(const ClassSetComponentConfig& config);

    const EntityClassSet& Classes() const noexcept { return config_->Classes; }
    bool Flag() const noexcept { return config_->Flag; }
    // The entity's acceptors, in component order, taken once at creation.
    std::size_t AcceptorCount() const noexcept { return acceptors_.Count(); }

    bool IsOpenTo(const SimEntity& entity, const SimEntity& other) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const ClassSetComponentConfig* config_;
    FilteredAcceptorList acceptors_;
};

} // namespace Veltor::Common
