#pragma once

// The drawing and sizing that the participant icon strips share. Cell i
// of a strip lies at its screen origin plus (i x (icon width + spacing), 0);
// pictures and clocks are drawn centred on the cell at half scale, texts in
// white with a one-pixel black outline. A strip takes the width its cells
// need; the production and count strips also widen the frame around them:
// their parent, the parent's child of SiblingId and the grandparent.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class PaletteReference;
class SimulationWorld;
class SpriteFrame;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChargeTimer;
class LabelFace;

namespace IconStripLayout {

// The widget id of the strip's sibling in its frame.
inline constexpr std::string_view SiblingId = "STRIP_LABEL";
// The horizontal centre of a cell's texts, from the cell's left edge.
inline constexpr int32_t TextCentre = 16;
// The top of a cell's main text, below the cell's top edge.
inline constexpr int32_t TextTop = 12;

Int2Pair CellOrigin(Int2Pair origin, Int2Pair iconSize, int32_t spacing, int32_t index) noexcept;
// The picture centred on the cell at half scale.
void DrawPicture(const SpriteFrame& sprite, const PaletteReference* palette, Int2Pair cell, Int2Pair iconSize);
// A clock overlay: its animation (none in a world that shows no sprites)
// plays the sequence from the frame that Frame holds, so that a new frame
// costs no new play. Kept where it does not move (a map node, a member).
struct StripClock {
    std::unique_ptr<SpriteAnimation> Animation;
    int32_t Frame = 0;
    bool Started = false;
};
// The clock's sequence at frameOf (the sequence's length), one step on,
// drawn as a picture. Nothing without an animation or when its image
// lacks the sequence.
void StartClock(StripClock& clock, std::string_view sequence);
void DrawClockFrame(SpriteAnimation& clock, const PaletteReference* palette, Int2Pair cell, Int2Pair iconSize);
template <class FrameOf>
void DrawClock(StripClock& clock, std::string_view sequence, FrameOf frameOf, const PaletteReference* palette,
               Int2Pair cell, Int2Pair iconSize) {
    StartClock(clock, sequence);
    if (!clock.Started) return;
    clock.Frame = frameOf(clock.Animation->SequenceLength());
    DrawClockFrame(*clock.Animation, palette, cell, iconSize);
}
void DrawOutlined(const LabelFace& font, std::string_view text, float x, float y);
// Centred on the cell's TextCentre (an integer half of the width), its top
// dy below the cell's top.
void DrawCentred(const LabelFace& font, std::string_view text, Int2Pair cell, int32_t dy);

// The strip takes the width. When that moves its edge across the pointer,
// the pointer is looked at again on the next tick (the strip held weakly:
// a strip gone by then changes nothing).
void TakeWidth(WidgetNode& strip, int32_t width);
// The frame follows a strip of cellsWidth pixels of cells: the parent ends
// at the strip's right edge, the sibling spans the cells or reaches the
// strip's minimum right edge, and the grandparent is 25 wider than its
// widest child, at least the strip's minimum right edge. NullReferenceError
// naming the strip for a missing parent, sibling or grandparent.
void FitFrame(WidgetNode& strip, int32_t cellsWidth, int32_t minimumWidth);

// An animation of the image (for the clocks and pictures); null in a world
// that shows no sprites.
std::unique_ptr<SpriteAnimation> MakeClock(const SimulationWorld& world, const std::string& image);
// The timer's symbol, playing the ability's symbol sequence; null without a
// source, in a world that shows no sprites, or when the image lacks the
// sequence.
std::unique_ptr<SpriteAnimation> MakeTimerSymbol(const SimulationWorld& world, const ChargeTimer& timer);

} // namespace IconStripLayout
} // namespace Veltor::Common
