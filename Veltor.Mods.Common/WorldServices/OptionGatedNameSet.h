#pragma once

// See OptionGatedNameSetConfig. The option is read once, when the entity is
// created; until then the set is empty.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/WorldServices/OptionGatedNameSetConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class OptionGatedNameSet final : public Object, public CreatedListener {
public:
    explicit OptionGatedNameSet(const OptionGatedNameSetConfig* config);

    const OptionGatedNameSetConfig& Config() const noexcept { return *config_; }
    const std::set<std::string>& ActiveNames() const noexcept { return activeNames_; }

    // The names when the lobby's option (DefaultOn when unset or not a
    // truth value) is on, else none.
    void Setup(SimEntity& entity);
    void Created(SimEntity& entity) override { Setup(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OptionGatedNameSetConfig* config_;
    std::set<std::string> activeNames_;
};

} // namespace Veltor::Common
