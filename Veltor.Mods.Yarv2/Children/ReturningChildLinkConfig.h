#pragma once

// The link of a docking spawner's child (see ReturningChildLink).

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"

namespace Veltor::Yarv2 {

class ReturningChildLinkConfig : public ChildLinkConfig {
public:
    // How far from its parent a returning child counts as home; the return
    // itself ends next to the parent, so nothing reads it yet.
    WorldLength ReturnRange{5120};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
