#pragma once

// Withholds its entity's renderables from a viewing participant to whom the
// entity's place is not explored. The viewing participant is the world's;
// without one (a spectator's view) everything is drawn, and so is an entity
// whose owner's stance toward the viewer lies within AlwaysVisibleStances.
// A viewer without a visibility layer sees everything. It is also the
// entity's default visibility: whoever it withholds the entity from does
// not see it.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExploredConfig.h"

namespace Veltor {
class ParticipantObject;
class VisibilityLayer;
}

namespace Veltor::Common {

class HiddenUnlessExplored : public Object, public RenderModifier, public DefaultVisibility {
public:
    explicit HiddenUnlessExplored(const HiddenUnlessExploredConfig& config) : config_(&config) {}

    const HiddenUnlessExploredConfig& Config() const noexcept { return *config_; }

    bool IsShownTo(const SimEntity& entity, const ParticipantObject* viewer) const;
    bool IsVisibleTo(const SimEntity& entity, const ParticipantObject* participant) const override {
        return IsShownTo(entity, participant);
    }
    // The sight test alone.
    virtual bool PlaceTest(const SimEntity& entity, const ParticipantObject& viewer) const;

    // The renderables as they are when the world's viewing participant is
    // shown the entity, otherwise none.
    RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                     RenderableList renderables) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool PlaceTestOn(const SimEntity& entity, const VisibilityLayer& layer, bool visible) const;

private:
    const HiddenUnlessExploredConfig* config_;
};

} // namespace Veltor::Common
