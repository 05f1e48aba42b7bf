#pragma once

// The named one-shot sequences an entity's body offers to others, which play
// them on it: a relocation source shows "active" once it has sent an entity
// on its way, when its list names it.
//
//     NameListComponent:
//         Names: active

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Tesk {

class NameListComponentConfig : public ComponentConfig {
public:
    std::vector<std::string> Names;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
