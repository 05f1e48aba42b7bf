#pragma once

// A set of names that a lobby option switches on for the whole match (see
// OptionGatedNameSet): with the option off the set is empty.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class OptionGatedNameSetConfig : public ComponentConfig {
public:
    std::string OptionKey;
    std::set<std::string> Names;
    // The option's value when the lobby does not set it.
    bool DefaultOn = false;
    bool OptionFlag = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
