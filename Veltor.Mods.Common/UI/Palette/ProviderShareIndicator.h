#pragma once

// The state of the share-of-providers rule on the match screen: one icon
// per provider in a row centred on the control's left edge (32 pixels
// apart), each a frame and an image of the provider's owner's relation to
// the local participant, and below them the countdown of the side closest
// to winning by its share. On its first draw the control finds out
// whether the map has the rule and any provider at all; without both it
// stays hidden.

#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ShareOfProviders;

class ProviderShareIndicator final : public WidgetNode {
public:
    static constexpr int32_t IconSpacing = 32;
    static constexpr std::string_view ImageCollection = "provider-share";
    static constexpr std::string_view FrameImage = "frame";
    static constexpr std::string_view AllyImage = "ally";
    static constexpr std::string_view NeutralImage = "neutral";
    static constexpr std::string_view EnemyImage = "enemy";
    // The countdown: CountdownMessage with the side (one of the two texts
    // below, localised) under SideArgument and the clock under
    // TimeArgument.
    static constexpr std::string_view CountdownMessage = "provider-share-countdown";
    static constexpr std::string_view OwnSideMessage = "provider-share-own-side";
    static constexpr std::string_view OtherSideMessage = "provider-share-other-side";
    static constexpr std::string_view SideArgument = "side";
    static constexpr std::string_view TimeArgument = "time";

    // The window's argument the layout finds the world under.
    static constexpr std::string_view WorldArgument = "world";

    // The world must outlive the control.
    explicit ProviderShareIndicator(SimulationWorld& world);

    std::string FontName = "bold";

    bool IsSetUp() const noexcept { return setUp_; }
    // The condition whose countdown is shown: of those that reach their
    // share, the one with the smallest countdown of 1 or more; null for
    // none.
    ShareOfProviders* LeadingHolder() const;
    // The image of the relation of the provider's owner to the viewer.
    static std::string_view RelationImage(const ParticipantObject* owner, const ParticipantObject* viewer) noexcept;

    // The images' InvalidOperationError for an image the collection lacks.
    void DrawPassA() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetUp();

    SimulationWorld* world_;
    bool setUp_ = false;
};

} // namespace Veltor::Common
