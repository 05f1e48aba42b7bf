#pragma once

// Writes the display name of the entity's owner, cut to MaxLength, centred
// on the decoration point. The name is taken when the tag is made and again
// when the owner changes; names come from peers, so ill-formed UTF-8 is
// repaired before it is cut, and the cut never splits a code point.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerFont.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/OwnerNameTagConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class OwnerNameTag final : public DecorationComponent, public OwnerChangedListener {
public:
    // font null: the renderer's font of the configured name (see
    // MarkerFont). The entity, the configuration and a given font must
    // outlive the tag.
    OwnerNameTag(const SimEntity& entity, const OwnerNameTagConfig& config, const TextFace* font = nullptr);

    const OwnerNameTagConfig& Settings() const noexcept { return *config_; }
    const TextFace* FontObject() const noexcept { return font_.Face(); }
    const std::string& Name() const noexcept { return name_; }

    // The name as well-formed UTF-8, at most maxLength UTF-16 code units
    // long (none for a length below 1).
    static std::string CutName(std::string_view name, int32_t maxLength);

    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // Nothing without a font, and none of what the base leaves out; an
    // empty name is still written.
    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string NameOf(const ParticipantObject* owner) const;

    MarkerFont font_;
    const OwnerNameTagConfig* config_;
    std::string name_;
};

} // namespace Veltor::Common
