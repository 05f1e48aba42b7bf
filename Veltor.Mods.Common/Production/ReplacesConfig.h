#pragma once

// The kinds of entity a placed structure of this descriptor removes from
// its footprint (those with an enabled ReplaceableComponent of such a kind).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class ReplacesConfig : public ComponentConfig {
public:
    std::set<std::string> Kinds;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
