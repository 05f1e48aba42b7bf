#pragma once

// Shows the entity's number in the world's numbering (the control groups of
// the world entity) as frame `number` of the configured sequence, centred
// on the host's origin for the configured anchor and margin. Drawn only
// while the entity is selected, and not for an entity without a number or
// with one past the sequence's last frame.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadgeConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityDecoration.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

class ControlGroups;

class NumberBadge final : public Object, public EntityDecoration {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences. The configuration must outlive the badge.
    NumberBadge(const SimEntity& entity, const NumberBadgeConfig& config);

    const NumberBadgeConfig& Config() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }

    // The world's numbering: the control groups of the world entity; null
    // without them.
    static const ControlGroups* NumberingOf(const SimEntity& entity);
    // The entity's number in its world's numbering; none without one.
    static std::optional<int32_t> NumberOf(const SimEntity& entity);

    bool RequiresSelection() const override { return true; }
    Generator<RenderablePtr> Render(const SimEntity& entity, WorldRenderer& renderer,
                                    const DecorationHost& host) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NumberBadgeConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::optional<int32_t> playedFrame_;
};

} // namespace Veltor::Common
