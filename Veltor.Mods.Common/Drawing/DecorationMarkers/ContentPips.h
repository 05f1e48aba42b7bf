#pragma once

// What the entity holds as pips, from its first resource storage: pip i
// stands for the capacity at capacity × i / PipCount (in 64 bits), and the
// kinds the storage holds, in its order, cover their amounts one after
// another from 0; a pip no kind covers is empty. A capacity of 0 puts every
// pip at 0: each shows the first kind that holds anything. An entity
// without a storage shows no pips.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ContentPipsConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ResourceStorage;

class ContentPips final : public DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    ContentPips(const SimEntity& entity, const ContentPipsConfig& config);

    const ContentPipsConfig& PipConfig() const noexcept { return *config_; }
    // Null while the components are made, or for an entity without one.
    const ResourceStorage* Store() const noexcept { return store_; }
    std::string PipSequence(int32_t index) const;

    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const ContentPipsConfig* config_;
    const ResourceStorage* store_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
};

} // namespace Veltor::Common
