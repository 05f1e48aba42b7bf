/*
 * Holds the ids, texts and defaults of two match switches, which Options turns into lobby records
 * and the component made by Create reads back.
 */
#pragma once

// Two switches of the match setup that the simulation reads (A, then B).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class DualMatchOptionConfig : public ComponentConfig {
public:
    // The lobby record and the component's lookup both use these ids, so the two must stay
    // different from each other.
    static constexpr std::string_view OptionIdA = "matchoptiona";
    static constexpr std::string_view OptionIdB = "matchoptionb";

    std::string LabelA = "First Match Option";
    std::string DescriptionA = "A setting of the match that the rules read";
    std::string LabelB = "Second Match Option";
    std::string DescriptionB = "Another setting of the match that the rules read";
    // Used twice: as the state the lobby first offers and as the fallback when the world has no
    // session settings.
    bool EnabledA = true;
    bool LockedA = false;
    bool VisibleA = true;
    int32_t DisplayOrderA = 0;
    bool EnabledB = true;
    bool LockedB = false;
    bool VisibleB = true;
    int32_t DisplayOrderB = 0;

    MatchOptionSequence Options(const MapEntry& preview) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
