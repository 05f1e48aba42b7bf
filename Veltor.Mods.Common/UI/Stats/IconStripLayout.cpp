/*
 * Supplies the geometry, drawing and frame sizing for the icon strips as free functions that keep
 * no state of their own. A clock comes from MakeClock, is started once by StartClock and is then
 * stepped and drawn by DrawClockFrame, with its frame number living in the caller's StripClock.
 * For sizing, TakeWidth has to come before FitFrame, which works out the parent's width from the
 * strip's bounds.
 */
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common::IconStripLayout {

namespace {

constexpr ArgbColor StripTextColour{0xFFFFFFFFu};
constexpr ArgbColor StripOutlineColour{0xFF000000u};
// The frame is this much wider than its widest child.
constexpr int32_t StripFrameMargin = 25;

[[noreturn]] void ThrowStripFrameMissing(const WidgetNode& strip, std::string_view what) {
    throw NullReferenceError(fmt::format("The strip {} has no {} to fit to its cells.", strip.Label(), what));
}

} // namespace

Int2Pair CellOrigin(Int2Pair origin, Int2Pair iconSize, int32_t spacing, int32_t index) noexcept {
    // The spacing follows each icon, so cell 0 lies at the origin itself; with origin 10, icons 32
    // wide and spacing 2, cell 3 starts at 10 + 3 x 34 = 112.
    return {origin.X + index * (iconSize.X + spacing), origin.Y};
}

void DrawPicture(const SpriteFrame& sprite, const PaletteReference* palette, Int2Pair cell, Int2Pair iconSize) {
    DrawSpriteCentred(sprite, palette, static_cast<float>(cell.X) + static_cast<float>(iconSize.X) / 2.0f,
                      static_cast<float>(cell.Y) + static_cast<float>(iconSize.Y) / 2.0f, 0.5f);
}

void StartClock(StripClock& clock, std::string_view sequence) {
    // When the image lacks the sequence, Started stays false, which is how DrawClock knows to draw
    // nothing.
    if (clock.Started || clock.Animation == nullptr || !clock.Animation->HasSequence(sequence)) return;
    // The callback refers to Frame inside the StripClock instead of copying it, so later writes
    // reach the animation, but the StripClock must stay at its address once started.
    clock.Animation->PlayFetchIndex(sequence, [&frame = clock.Frame] { return frame; });
    clock.Started = true;
}

void DrawClockFrame(SpriteAnimation& clock, const PaletteReference* palette, Int2Pair cell, Int2Pair iconSize) {
    clock.Tick();
    if (const std::shared_ptr<const SpriteFrame> sprite = clock.CurrentSprite())
        DrawPicture(*sprite, palette, cell, iconSize);
}

void DrawOutlined(const LabelFace& font, std::string_view text, float x, float y) {
    font.DrawTextWithContrast(text, StripTextColour, StripOutlineColour, StripTextColour, 1, x, y);
}

void DrawCentred(const LabelFace& font, std::string_view text, Int2Pair cell, int32_t dy) {
    // The half is rounded down: a text 25 wide in a cell at X 100 starts at 100 + 16 - 12 = 104.
    const int32_t width = font.Measure(text).X;
    DrawOutlined(font, text, static_cast<float>(cell.X + TextCentre - width / 2), static_cast<float>(cell.Y + dy));
}

void TakeWidth(WidgetNode& strip, int32_t width) {
    if (strip.Bounds.Width == width) return;
    const Int2Pair pointer = WidgetRoot::Instance().LastMousePosition();
    // Has to be taken before the width changes. A strip at X 0 shrinking from 300 to 240 under a
    // pointer at 260 had it inside and now does not, so the mouse move is sent again.
    const bool wasInside = strip.EventBounds().Contains(pointer);
    strip.Bounds.Width = width;
    if (strip.EventBounds().Contains(pointer) == wasInside) return;
    QueueForNextTick([weak = strip.weak_from_this()] {
        if (weak.lock() != nullptr) WidgetRoot::Instance().ResendLastMouseMove();
    });
}

// With the strip at X 40 and 240 wide, a minimum of 240, cells of 100 and the sibling at X 10, the
// parent becomes 280 wide, the sibling max(100, 240 + 40 - 10) = 270 and the grandparent at least
// 280 + 25 = 305. A missing sibling or grandparent is only noticed after the parent has been
// resized.
void FitFrame(WidgetNode& strip, int32_t cellsWidth, int32_t minimumWidth) {
    const std::shared_ptr<WidgetNode> parent = strip.Parent();
    if (parent == nullptr) ThrowStripFrameMissing(strip, "parent");
    parent->Bounds.Width = strip.Bounds.X + strip.Bounds.Width;
    const auto& siblings = parent->Children();
    const auto sibling = std::find_if(siblings.begin(), siblings.end(), [](const std::shared_ptr<WidgetNode>& child) {
        return child != nullptr && child->Id == SiblingId;
    });
    if (sibling == siblings.end()) ThrowStripFrameMissing(strip, fmt::format("sibling {}", SiblingId));
    (*sibling)->Bounds.Width = std::max(cellsWidth, minimumWidth + strip.Bounds.X - (*sibling)->Bounds.X);
    const std::shared_ptr<WidgetNode> grandparent = parent->Parent();
    if (grandparent == nullptr) ThrowStripFrameMissing(strip, "grandparent");
    // The parent is among these children, so its new width must already be set or the grandparent
    // would follow the old one.
    int32_t widest = 0;
    for (const std::shared_ptr<WidgetNode>& child : grandparent->Children())
        if (child != nullptr) widest = std::max(widest, child->Bounds.Width);
    grandparent->Bounds.Width = std::max(widest + StripFrameMargin, strip.Bounds.X + minimumWidth);
}

std::unique_ptr<SpriteAnimation> MakeClock(const SimulationWorld& world, const std::string& image) {
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr || world.Map() == nullptr) return nullptr;
    return std::make_unique<SpriteAnimation>(*world.Map(), *sequences, image);
}

std::unique_ptr<SpriteAnimation> MakeTimerSymbol(const SimulationWorld& world, const ChargeTimer& timer) {
    const ChargedAbilityConfig* info = timer.Info();
    if (info == nullptr) return nullptr;
    std::unique_ptr<SpriteAnimation> symbol = MakeClock(world, info->SymbolImage);
    if (symbol == nullptr || !symbol->HasSequence(info->SymbolSequence)) return nullptr;
    symbol->Play(info->SymbolSequence);
    return symbol;
}

} // namespace Veltor::Common::IconStripLayout
