#pragma once

// Writes the text the world's numbering gives the entity's number (the
// name of its control group) with its top-left at the host's origin for the
// configured anchor and margin; unlike the sprite badge it is not centred.
// Drawn only while the entity is selected, and not for an entity without a
// number or with one that has no text. The text of the last number asked
// for is kept.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerFont.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberTextBadgeConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityDecoration.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class NumberTextBadge final : public Object, public EntityDecoration {
public:
    // font null: the renderer's font of the configured name (see
    // MarkerFont). The configuration and a given font must outlive the
    // badge.
    NumberTextBadge(const SimEntity& entity, const NumberTextBadgeConfig& config, const TextFace* font = nullptr);

    const NumberTextBadgeConfig& Config() const noexcept { return *config_; }
    const TextFace* FontObject() const noexcept { return font_.Face(); }
    // The numbering's text of the number; none when it has no such entry.
    const std::optional<std::string>& NumberText(const SimEntity& entity, int32_t number);

    bool RequiresSelection() const override { return true; }
    Generator<RenderablePtr> Render(const SimEntity& entity, WorldRenderer& renderer,
                                    const DecorationHost& host) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NumberTextBadgeConfig* config_;
    MarkerFont font_;
    std::optional<int32_t> cachedNumber_;
    std::optional<std::string> cachedText_;
};

} // namespace Veltor::Common
