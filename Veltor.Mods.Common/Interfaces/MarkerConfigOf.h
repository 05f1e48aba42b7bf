#pragma once

// The configuration base of marker components: components with no state
// whose presence on an entity is what the rules test for. Create makes the
// empty runtime class.
//
//     class DockableConfig final : public MarkerConfigOf<Dockable> { ... };
//
// The type description of a derived class names ComponentConfig as its
// base, as this template has none.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Common {

template <class TComponent>
class MarkerConfigOf : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<TComponent>(); }
};

} // namespace Veltor::Common
