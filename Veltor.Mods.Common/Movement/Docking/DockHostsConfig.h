#pragma once

// The settings of a flyer's kind that name the host kinds it may dock at.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class DockHostsConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
