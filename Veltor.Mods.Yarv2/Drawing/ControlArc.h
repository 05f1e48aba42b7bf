#pragma once

// Draws the control links of its entity: on a controller one arc to each
// entity it controls, on a controlled entity one arc from its master while
// the master is in the world. Drawing only, never hashed.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlArcConfig.h"

namespace Veltor::Yarv2 {

class ControlSource;
class ControlledEntity;

class ControlArc final : public Object, public CreatedListener, public RenderSource {
public:
    explicit ControlArc(const ControlArcConfig& config) : config_(&config) {}

    const ControlArcConfig& Config() const noexcept { return *config_; }
    // The Transparency byte over the chosen colour's RGB.
    ArgbColor ArcColour(const SimEntity& entity) const;

    void Created(SimEntity& entity) override;
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    RenderablePtr Arc(const SimEntity& from, const SimEntity& to, ArgbColor colour) const;

    const ControlArcConfig* config_;
    const ControlSource* source_ = nullptr;
    const ControlledEntity* controlled_ = nullptr;
};

} // namespace Veltor::Yarv2
