#pragma once

// The slots of the entity's slot list as pips, ordered by state (see
// SlotPipsConfig); no pips without a slot list.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Yarv2/Drawing/SlotPipsConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class SlotListComponent;

class SlotPips final : public Common::DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    SlotPips(const SimEntity& entity, const SlotPipsConfig& config);

    const SlotPipsConfig& PipConfig() const noexcept { return *config_; }
    // The sequence of every pip, in drawing order, as the slots stand now.
    std::vector<std::string> PipSequences() const;

    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const SlotPipsConfig* config_;
    const SlotListComponent* slots_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
};

} // namespace Veltor::Yarv2
