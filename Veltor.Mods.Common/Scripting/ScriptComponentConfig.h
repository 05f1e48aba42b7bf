#pragma once

// The world's map scripts: the script files (in the map's package first)
// that run in every match of the map. Without files no scripts run.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class ScriptComponentConfig final : public ComponentConfig {
public:
    std::vector<std::string> Scripts;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
