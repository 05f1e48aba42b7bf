#pragma once

// The selectable component of an entity: the selection class it belongs to
// (what a double tap gathers). Plain user-interface data, not synchronised.

#include "Veltor.Game/Support/Types/Object.h"

#include <string>

namespace Veltor::Common {

class SelectableConfig;

class Selectable final : public Object {
public:
    Selectable(const SelectableConfig& config, std::string selectionClass)
        : config_(&config), selectionClass_(std::move(selectionClass)) {}

    const SelectableConfig& Config() const noexcept { return *config_; }
    const std::string& SelectionClass() const noexcept { return selectionClass_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SelectableConfig* config_;
    std::string selectionClass_;
};

} // namespace Veltor::Common
