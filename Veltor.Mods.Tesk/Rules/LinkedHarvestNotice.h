#pragma once

// See LinkedHarvestNoticeConfig. Each unit gathered notes a harvest for
// the gatherer's owner when the world's resource field is a linked
// resource layer and the unit is of its linked type; other gathering
// notes nothing. Noting changes nothing of the match.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherListener.h"

namespace Veltor::Tesk {

class LinkedHarvestNotice final : public Object, public Common::GatherListener {
public:
    void MovingToCell(SimEntity&, PackedCell) override {}
    void Gathered(SimEntity& entity, std::string_view resourceType) override;
    void GatherCanceled(SimEntity&) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
