#pragma once

// Lists an entity type in the item catalog: its description (a message
// key), the category it is listed under, the participant (by its internal
// name) the preview is drawn for, the queue type whose percentage the
// shown production time uses (none: the type's own queue types), its place
// among its category (lowest first), the preview's scale, and whether the
// production block (time, cost, sum) is left out. The entity itself keeps
// nothing of it.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class CatalogEntryConfig final : public ComponentConfig {
public:
    std::string Description;
    std::string Category;
    std::string PreviewOwner;
    std::optional<std::string> ProductionQueue;
    int32_t Order = 0;
    float Scale = 1.0f;
    bool HideProduction = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
