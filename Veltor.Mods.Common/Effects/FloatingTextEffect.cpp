/*
 * Shows a text that drifts up from a point until its ticks run out. Ticking changes the height and
 * the countdown and queues the removal; drawing reads the current position, checks fog and shroud
 * there and builds a fresh text item each time. The font is fetched while drawing, not in the
 * constructors, so an effect can be made and ticked without a renderer.
 */
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::string FormatSignedAmount(int32_t amount) {
    // int32 negation of the lowest value would overflow.
    const int64_t magnitude = amount < 0 ? -static_cast<int64_t>(amount) : static_cast<int64_t>(amount);
    return fmt::format("{}${}", amount < 0 ? "-" : "+", magnitude);
}

const TypeInfo& FloatingTextEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FloatingTextEffect>("FloatingTextEffect").Base<WorldEffect>().Interface<OverlayEffect>();
    return info;
}

FloatingTextEffect::FloatingTextEffect(Int3Position position, ArgbColor colour, std::string text, int32_t duration)
    : colours_(&FixedTextColours::Default()), text_(std::move(text)), colour_(colour), ticksLeft_(duration),
      position_(position) {}

FloatingTextEffect::FloatingTextEffect(Int3Position position, ArgbColor colour, int32_t amount, int32_t duration)
    : FloatingTextEffect(position, colour, FormatSignedAmount(amount), duration) {}

// Marking the font as looked up keeps Font() from replacing the caller's font with the table's.
FloatingTextEffect::FloatingTextEffect(Int3Position position, ArgbColor colour, std::string text, int32_t duration,
                                       const TextFace& font, const ColourLookup& colours)
    : font_(&font), fontLookedUp_(true), colours_(&colours), text_(std::move(text)), colour_(colour),
      ticksLeft_(duration), position_(position) {}

void FloatingTextEffect::Tick(SimulationWorld& world) {
    ticksLeft_ = ticksLeft_ - 1;
    // With a duration of 30 the 30th tick leaves 0 and queues the removal; a duration of 1 or less
    // does so on the first tick. The flag keeps a further tick from queuing it twice.
    if (ticksLeft_ < 1 && !removalQueued_) {
        removalQueued_ = true;
        QueueEffectRemoval(world, *this);
    }
    position_ = position_ + Rise;
}

const TextFace* FloatingTextEffect::Font() {
    if (!fontLookedUp_) {
        // Set before the lookup, so a missing renderer or font is remembered too and the table is
        // asked at most once.
        fontLookedUp_ = true;
        if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current())
            if (SpriteFont* font = renderer->Font(FontName)) font_ = &ownFont_.emplace(*font);
    }
    return font_;
}

RenderableList FloatingTextEffect::OverlayRenderables(WorldRenderer& renderer) {
    const SimulationWorld& world = renderer.World();
    if (world.NotVisibleAtPosition(position_) || world.NotExploredAtPosition(position_)) return {};
    const TextFace* font = Font();
    if (font == nullptr) return {};
    return {std::make_shared<WorldTextItem>(font, *colours_, position_, 0, colour_, text_)};
}

} // namespace Veltor::Common
