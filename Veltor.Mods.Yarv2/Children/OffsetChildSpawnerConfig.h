#pragma once

// A parent whose children leave from offsets of their own and may be told
// their parent (see OffsetChildSpawner).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildFate.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class OffsetChildSpawnerConfig : public Common::TwoConditionComponentConfig {
public:
    // One child per entry; must not be empty.
    std::vector<std::string> ChildTypes;
    // The spawn offsets of the first entries, by position; may be shorter
    // than ChildTypes (the rest leave from the centre).
    std::vector<Int3Offset> SpawnOffsets;
    std::set<std::string> Armaments;
    // A new child is given a reference to its parent.
    bool AttachParent = true;
    int32_t InitialCount = -1;
    int32_t KilledFate = ChildFate::Kill;
    int32_t OwnerChangeFate = ChildFate::ChangeOwner;
    bool ReplenishAll = false;
    int32_t ReplenishDelay = 150;

    // ContentError naming the entity type for no child types, more spawn
    // offsets than child types, or an InitialCount outside -1 up to the
    // number of child types.
    virtual void Validate(std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
