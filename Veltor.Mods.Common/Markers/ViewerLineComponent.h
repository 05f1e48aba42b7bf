#pragma once

// A further line of text about an entity, shown only to viewers whose
// relation to the entity's apparent owner lies in VisibleRelations (1 enemy,
// 2 neutral, 4 allied; all by default). Text is a message key, looked up
// once when the component is made.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <cstdint>
#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ViewerLineComponentConfig final : public ConditionalComponentConfig {
public:
    std::string Text;
    int32_t VisibleRelations = 7;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ViewerLineComponent final : public ConditionalComponentOf<ViewerLineComponentConfig> {
public:
    ViewerLineComponent(SimEntity& entity, const ViewerLineComponentConfig& config);

    SimEntity& Entity() const noexcept { return *entity_; }
    // The apparent owner while an owner override is active, else the owner.
    ParticipantObject* Owner() const;
    // False while disabled, without an owner or a viewer.
    bool IsVisibleTo(const ParticipantObject* viewer) const;
    const std::string& Text() const noexcept { return text_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* entity_;
    std::string text_;
};

} // namespace Veltor::Common
