#pragma once

// Runs a LobbyCheckboxGrantConfig: the checkbox is read once, when the
// entity is created; while it is on the granted names are the
// configuration's own set, otherwise none.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrantConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class LobbyCheckboxGrant final : public Object, public CreatedListener {
public:
    // The configuration must outlive the component.
    explicit LobbyCheckboxGrant(const LobbyCheckboxGrantConfig& config) : config_(&config) {}

    const LobbyCheckboxGrantConfig& Config() const noexcept { return *config_; }
    const std::set<std::string>& GrantedNames() const noexcept { return *granted_; }

    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static const std::set<std::string>& NoNames();

    const LobbyCheckboxGrantConfig* config_;
    const std::set<std::string>* granted_ = &NoNames();
};

} // namespace Veltor::Common
