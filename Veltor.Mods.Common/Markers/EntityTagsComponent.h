#pragma once

// Free-form text tags on an entity that scripts add, remove and test (and
// query the world by). A new entity starts with the tags of its
// TagsInitValue, if it is given one. Tags compare exactly, letter case
// included. The set is only ever tested, never walked, so its order does
// not matter.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace Veltor::Common {

class EntityTagsComponentConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EntityTagsComponent final : public Object {
public:
    // Takes the tags of the TagsInitValue meant for the configuration, in
    // order (duplicates collapse).
    EntityTagsComponent(const EntityInitContext& context, const EntityTagsComponentConfig& config);

    // True when the tag was not there before.
    bool AddTag(const std::string& tag);
    // True when the tag was there.
    bool RemoveTag(const std::string& tag);
    bool HasTag(const std::string& tag) const { return tags_.contains(tag); }
    int32_t Count() const noexcept { return static_cast<int32_t>(tags_.size()); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unordered_set<std::string> tags_;
};

} // namespace Veltor::Common
