#pragma once

// The link of a child of the offset spawners (see OffsetChildLink).

#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"

#include <string>

namespace Veltor::Yarv2 {

class OffsetChildLinkConfig : public ChildLinkConfig {
public:
    // Granted to the child when its parent is killed (the token is not
    // kept); empty: none.
    std::string ParentKilledFlag;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
