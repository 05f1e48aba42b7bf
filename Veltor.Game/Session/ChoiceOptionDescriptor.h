#pragma once

// A drop-down match option: its values (value text to the label shown for
// it, in the order the lobby lists them) and the default value; read back
// with SessionGlobalSettings::OptionValue.

#include "Veltor.Game/Session/MatchOptionDescriptor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

namespace Veltor {

class ChoiceOptionDescriptor final : public MatchOptionDescriptor {
public:
    using ValueTable = OrderedMap<std::string, std::string>;

    ChoiceOptionDescriptor(std::string id, std::string label, std::string description, bool visible,
                           int32_t displayOrder, ValueTable values, std::string defaultValue, bool locked)
        : MatchOptionDescriptor(std::move(id), std::move(label), std::move(description), visible, displayOrder, locked),
          values_(std::move(values)), defaultValue_(std::move(defaultValue)) {}

    const ValueTable& Values() const noexcept { return values_; }
    const std::string& DefaultValue() const noexcept { return defaultValue_; }

private:
    ValueTable values_;
    std::string defaultValue_;
};

} // namespace Veltor
