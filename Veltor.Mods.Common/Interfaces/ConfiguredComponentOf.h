#pragma once

// The runtime base of plain (never disabled) components that only carry
// their configuration for others to read:
//
//     class Beacon final : public ConfiguredComponentOf<BeaconConfig> { ... };

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

template <class TConfig>
class ConfiguredComponentOf : public Object {
public:
    const TConfig& Config() const noexcept { return *config_; }

protected:
    // NullReferenceError for a null configuration; the configuration must
    // outlive the component (the rule set keeps it).
    explicit ConfiguredComponentOf(const TConfig* config) : config_(config) {
        if (config == nullptr) throw NullReferenceError("A component needs its configuration.");
    }

private:
    const TConfig* config_;
};

} // namespace Veltor::Common
