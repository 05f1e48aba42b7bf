#pragma once

// Takes an entity to a fixed cell through its ground mover, in the colour
// of the link settings it was given. It ends once its move has ended.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <vector>

namespace Veltor::Common {

class LinkLineSettings;

class CellDestinationAction final : public EntityAction, public TargetLineSource {
public:
    // The settings are content and outlive the action.
    CellDestinationAction(PackedCell destination, const LinkLineSettings& settings)
        : destination_(destination), settings_(&settings) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    PackedCell Destination() const noexcept { return destination_; }

    // Always one line: to the destination cell.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    // NullReferenceError for an entity without a ground mover.
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity&) override { return true; }

private:
    PackedCell destination_;
    const LinkLineSettings* settings_;
};

} // namespace Veltor::Common
