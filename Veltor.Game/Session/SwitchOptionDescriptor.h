/*
 * Adds a boolean default to a match option. The other constructor arguments go straight to the
 * base class, and the default is set once at construction and can only be read afterwards.
 */
#pragma once

// A yes/no match option; read back with
// SessionGlobalSettings::OptionEnabledOrDefault.

#include "Veltor.Game/Session/MatchOptionDescriptor.h"

namespace Veltor {

class SwitchOptionDescriptor final : public MatchOptionDescriptor {
public:
    SwitchOptionDescriptor(std::string id, std::string label, std::string description, bool visible,
                           int32_t displayOrder, bool defaultValue, bool locked)
        : MatchOptionDescriptor(std::move(id), std::move(label), std::move(description), visible, displayOrder, locked),
          defaultValue_(defaultValue) {}

    bool DefaultValue() const noexcept { return defaultValue_; }

private:
    bool defaultValue_;
};

} // namespace Veltor
