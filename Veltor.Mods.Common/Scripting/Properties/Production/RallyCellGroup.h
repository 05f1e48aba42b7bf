#pragma once

// Where a structure sends what it produces, read and set by scripts.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class GatheringPoint;

class RallyCellGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a gathering point.
    RallyCellGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<RallyCellGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The path's last cell; with an empty path, the exit cell of the exit
    // nearest the entity's centre, else the entity's own cell.
    PackedCell RallyCell() const;
    // The path becomes this one cell.
    void SetRallyCell(PackedCell cell);

private:
    GatheringPoint* point_;
};

} // namespace Veltor::Common
