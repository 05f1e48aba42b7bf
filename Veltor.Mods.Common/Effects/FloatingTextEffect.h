#pragma once

// A short text (an amount gained or spent) that rises from a world point
// by 86 units a tick and disappears after a number of ticks. It is drawn
// above the fog, yet only where neither fog nor shroud hides its place from
// the shown participant; hidden, it still rises and expires.
//
// Creators run in frame-end tasks and usually pass an entity's centre, its
// owner's colour, FormatSignedAmount of the amount and 30 ticks.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ColourLookup;

// "+$1234", "-$5": the sign ("-" below 0, "+" otherwise), "$" and the
// absolute value in decimal digits (taken in 64 bits, so the lowest int32
// gives "-$2147483648").
std::string FormatSignedAmount(int32_t amount);

class FloatingTextEffect final : public WorldEffect, public OverlayEffect {
public:
    // The font of the batch renderer's font table that the texts use.
    static constexpr std::string_view FontName = "TinyBold";
    static constexpr Int3Offset Rise{0, 0, 86};

    // The font is looked up by FontName on the first draw; the contrast
    // colours are the fixed black and white.
    FloatingTextEffect(Int3Position position, ArgbColor colour, std::string text, int32_t duration);
    // The text of FormatSignedAmount(amount).
    FloatingTextEffect(Int3Position position, ArgbColor colour, int32_t amount, int32_t duration);
    // With the caller's font and colours, which must outlive the effect.
    FloatingTextEffect(Int3Position position, ArgbColor colour, std::string text, int32_t duration,
                       const TextFace& font, const ColourLookup& colours);
    // The font it looked up is its own.
    FloatingTextEffect(const FloatingTextEffect&) = delete;
    FloatingTextEffect& operator=(const FloatingTextEffect&) = delete;

    // Counts down and rises, every tick; the tick that leaves fewer than
    // one tick queues the removal.
    void Tick(SimulationWorld& world) override;
    // Nothing in the world layer.
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    // The text above the fog: nothing where fog or shroud hides the place,
    // nor without a font to draw with.
    RenderableList OverlayRenderables(WorldRenderer& renderer) override;

    Int3Position Position() const noexcept { return position_; }
    const std::string& Text() const noexcept { return text_; }
    ArgbColor Colour() const noexcept { return colour_; }
    int32_t TicksLeft() const noexcept { return ticksLeft_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TextFace* Font();

    const TextFace* font_ = nullptr;
    std::optional<SpriteTextFace> ownFont_;
    bool fontLookedUp_ = false;
    const ColourLookup* colours_;
    std::string text_;
    ArgbColor colour_;
    int32_t ticksLeft_;
    Int3Position position_;
    bool removalQueued_ = false;
};

} // namespace Veltor::Common
