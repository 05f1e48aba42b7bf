#pragma once

// A crushable beside CrushableComponent that filters its crushers by the
// classes of their movers: a crusher of classes meeting CrushKinds may
// crush the entity, which is killed when its mover's crush classes also
// meet CrusherClassFilter (a crusher without a mover always kills). Allies
// may not drive through unless they carry an AllyCrusherMarker, and allied
// crushers (with IgnoreAlliedCrushers) and marked ones never kill it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/CrushNotified.h"
#include "Veltor.Mods.Common/Movement/CrushableSource.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ClassFilteredCrushableConfig final : public ComponentConfig {
public:
    CrushClassSet CrushKinds;
    CrushClassSet CrusherClassFilter;
    bool IgnoreAlliedCrushers = true;
    bool AlliesCannotCrush = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ClassFilteredCrushable final : public Object, public CrushableSource, public CrushNotified {
public:
    explicit ClassFilteredCrushable(const ClassFilteredCrushableConfig& config) : config_(&config) {}

    bool CanBeCrushedBy(const SimEntity& entity, const SimEntity& crusher, CrushClassSet classes) const override;
    uint64_t CrushableMask(const SimEntity& entity, CrushClassSet classes) const override;
    void OnCrushWarning(SimEntity&, SimEntity&, CrushClassSet) override {}
    void OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ClassFilteredCrushableConfig* config_;
};

} // namespace Veltor::Common
