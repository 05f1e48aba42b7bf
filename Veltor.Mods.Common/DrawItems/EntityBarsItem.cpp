/*
 * Draws an entity's health bar and value bars as stacks of thin horizontal lines. Draw derives the
 * first bar's ends from the screen rectangle, then moves them down for each value bar it shows.
 * DrawBar lays a background and a fill over it, and DrawHealthBar adds a stretch for the gap
 * between actual and displayed hit points. The entity is held by pointer and read again at each
 * draw, so it must outlive the item.
 */
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemColours.h"

namespace Veltor::Common {
namespace {

constexpr ArgbColor BackgroundOuter{0x801E1E1Eu};
constexpr ArgbColor BackgroundInner{0x800A0A0Au};
constexpr ArgbColor LostOuter{0xFF7F2200u};
// This equals DarkenColour of the inner colour, matching how DrawBar shades its outer lines.
constexpr ArgbColor LostInner{0xFFFF4500u};
// A bar covers the rows 4 to 2 pixels above its line, so a step of 4 leaves one row free between
// bars.
constexpr float BarSpacing = 4.0f;

const BarsSubject& Checked(const BarsSubject* entity) {
    if (entity == nullptr) throw NullReferenceError("Entity bars need their entity.");
    return *entity;
}

// View Y grows downwards, so a negative count moves the point up.
Float3Vector Down(Float3Vector p, float pixels) { return {p.X, p.Y + pixels, p.Z}; }

// Three one-pixel lines 4, 3 and 2 pixels above the bar's line.
void DrawThreeLines(ColourDrawer& screen, Float3Vector start, Float3Vector end, ArgbColor outer, ArgbColor inner) {
    screen.DrawLine(Down(start, -4), Down(end, -4), 1.0f, outer);
    screen.DrawLine(Down(start, -3), Down(end, -3), 1.0f, inner);
    screen.DrawLine(Down(start, -2), Down(end, -2), 1.0f, outer);
}

} // namespace

EntityBarsItem::EntityBarsItem(const BarsSubject& entity, IntRect screenRectangle, bool showHealth, bool showValueBars)
    : entity_(&entity), rectangle_(screenRectangle), position_(entity.CenterPosition()), showHealth_(showHealth),
      showValueBars_(showValueBars) {}

EntityBarsItem::EntityBarsItem(const BarsSubject& entity, IntRect screenRectangle, Int3Position position)
    : entity_(&entity), rectangle_(screenRectangle), position_(position) {}

// Only the reported position moves; the rectangle, and with it the place where the bars are drawn,
// stays the same.
RenderablePtr EntityBarsItem::OffsetBy(Int3Offset offset) const {
    // A copy without the flags would draw nothing at all.
    auto copy = std::make_shared<EntityBarsItem>(Checked(entity_), rectangle_, position_ + offset);
    copy->showHealth_ = showHealth_;
    copy->showValueBars_ = showValueBars_;
    return copy;
}

void EntityBarsItem::DrawBar(ColourDrawer& screen, Float3Vector start, Float3Vector end, ArgbColor colour,
                             float fraction) {
    DrawThreeLines(screen, start, end, BackgroundOuter, BackgroundInner);
    // A fraction of 0.25 on a 40 pixel bar fills 10 pixels. The value is not limited here, so it
    // has to be between 0 and 1 for the fill to stay within the bar.
    Float3Vector fillEnd = start + (end - start) * fraction;
    DrawThreeLines(screen, start, fillEnd, DarkenColour(colour, false), colour);
}

void EntityBarsItem::DrawHealthBar(ColourDrawer& screen, Float3Vector start, Float3Vector end) const {
    std::optional<BarsSubject::HealthReading> health = entity_->Health();
    // A maximum of 0 or less has no fraction to show.
    if (!health || health->IsDead || health->MaxHitPoints <= 0) return;
    const float maximum = static_cast<float>(health->MaxHitPoints);
    DrawBar(screen, start, end, DamageStateColour(health->DamageState),
            static_cast<float>(health->HitPoints) / maximum);
    if (health->DisplayedHitPoints == health->HitPoints) return;
    Float3Vector fillEnd = start + (end - start) * (static_cast<float>(health->HitPoints) / maximum);
    Float3Vector shown = start + (end - start) * (static_cast<float>(health->DisplayedHitPoints) / maximum);
    // With a maximum of 200, 100 hit points and 150 displayed, a 40 pixel bar is filled to 20 and
    // this stretch runs from 20 to 30. If the displayed value is the lower one, the stretch runs
    // backwards over the fill, which is why it is drawn last.
    DrawThreeLines(screen, fillEnd, shown, LostOuter, LostInner);
}

void EntityBarsItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const BarsSubject& entity = Checked(entity_);
    if (!entity.InWorld() || entity.IsDead()) return;
    // Both ends are set in by one pixel: a rectangle at X 10 with width 32 gives a bar from 11 to
    // 41.
    Float3Vector start = ViewPoint(view, Int2Pair(rectangle_.X + 1, rectangle_.Y));
    Float3Vector end = ViewPoint(view, Int2Pair(rectangle_.X + rectangle_.Width - 1, rectangle_.Y));
    if (showHealth_) DrawHealthBar(screen, start, end);
    if (!showValueBars_) return;
    for (const BarsSubject::ValueBar& bar : entity.ValueBars()) {
        // Skipping before the move down means an empty bar takes up no row.
        if (bar.Fraction == 0 && !bar.ShowsWhenEmpty) continue;
        // The move comes before drawing, so the first value bar sits below the health bar's row
        // even when no health bar is shown.
        start = Down(start, BarSpacing);
        end = Down(end, BarSpacing);
        DrawBar(screen, start, end, bar.Colour, bar.Fraction);
    }
}

} // namespace Veltor::Common
