/*
 * Paints slanted health and value bars as flat quads in view pixels. Draw decides which bars are
 * shown and gives each a slot number and a fraction; DrawBar turns those into side, top, tick and
 * empty faces along the outline's edge. Later shapes cover earlier ones, so the order of the
 * drawing calls matters.
 */
#include "Veltor.Mods.Common/DrawItems/IsometricBarsItem.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemColours.h"

#include <cmath>

namespace Veltor::Common {
namespace {

// The top face's thickness, and that with the 4 pixels of side face.
constexpr Float3Vector TopFace{3.0f, 1.5f, 0.0f};
constexpr Float3Vector WithSide{3.0f, 5.5f, 0.0f};

const BarsSubject& IsometricBarsItemChecked(const BarsSubject* entity) {
    if (entity == nullptr) throw NullReferenceError("Entity bars need their entity.");
    return *entity;
}

// The point of the bar's top edge at the fraction of its width.
Float3Vector AlongBar(Float3Vector start, float width, float fraction) {
    // Rounding x to a whole pixel first and taking y from the result keeps the point on the slope:
    // from x 100 with width 40 and fraction 0.33, x becomes 113 and y lies 6.5 pixels higher.
    float x = std::trunc(start.X + width * fraction + 0.5f);
    return {x, start.Y - (x - start.X) / 2, 0.0f};
}

} // namespace

// The item keeps a plain pointer to the entity and does not own it, so the entity must outlive the
// item and its moved copies. The position is read once here, while health and value bars are read
// at each Draw.
IsometricBarsItem::IsometricBarsItem(const BarsSubject& entity, std::vector<Int2Pair> outline, bool showHealth,
                                     bool showValueBars)
    : entity_(&entity), outline_(std::move(outline)), position_(entity.CenterPosition()), showHealth_(showHealth),
      showValueBars_(showValueBars) {}

IsometricBarsItem::IsometricBarsItem(const BarsSubject& entity, std::vector<Int2Pair> outline, Int3Position position)
    : entity_(&entity), outline_(std::move(outline)), position_(position) {}

RenderablePtr IsometricBarsItem::OffsetBy(Int3Offset offset) const {
    // A copy without the flags would draw nothing at all.
    auto copy = std::make_shared<IsometricBarsItem>(IsometricBarsItemChecked(entity_), outline_, position_ + offset);
    copy->showHealth_ = showHealth_;
    copy->showValueBars_ = showValueBars_;
    return copy;
}

void IsometricBarsItem::DrawBar(const WorldDrawView& view, ColourDrawer& screen, ArgbColor colour, int32_t index,
                                float fraction, std::optional<float> secondFraction,
                                std::optional<ArgbColor> secondColour) const {
    // Bar 0 is lifted by 5 pixels and each further bar sits 5 to the right and 2.5 lower, so bar 2
    // has the offset (10, 0).
    const Float3Vector off{5.0f * static_cast<float>(index), 2.5f * static_cast<float>(index) - 5.0f, 0.0f};
    const Float3Vector s = ViewPoint(view, outline_[1]) + off;
    const float endX = (ViewPoint(view, outline_[0]) + off).X;
    const float width = endX - s.X;
    Float3Vector f = AlongBar(s, width, fraction);

    const ArgbColor side = DarkenColour(colour, true);
    screen.FillQuad(s + TopFace, s + WithSide, f + WithSide, f + TopFace, side);
    screen.FillQuad(s, s + TopFace, s + WithSide, s + Float3Vector{0.0f, 4.0f, 0.0f}, side);
    screen.FillQuad(s, s + TopFace, f + TopFace, f, colour);
    // Ticks cover the first fill only: on a fill 20 pixels long they stand at 3, 6 and so on up to
    // 18.
    for (int32_t k = 3; static_cast<float>(k) < f.X - s.X; k += 3) {
        Float3Vector p = s + Float3Vector{static_cast<float>(k), -static_cast<float>(k) / 2, 0.0f};
        screen.DrawLine(p, p + TopFace, 1.0f, TopTick);
        screen.DrawLine(p + TopFace, p + WithSide, 1.0f, SideTick);
    }
    if (secondFraction && secondColour) {
        Float3Vector f2 = AlongBar(s, width, *secondFraction);
        screen.FillQuad(f + TopFace, f + WithSide, f2 + WithSide, f2 + TopFace, DarkenColour(*secondColour, true));
        screen.FillQuad(f, f + TopFace, f2 + TopFace, f2, *secondColour);
        // The empty part below starts where the last fill ended, so both the point and the
        // fraction move on.
        f = f2;
        fraction = *secondFraction;
    }
    if (fraction < 1) {
        Float3Vector e{endX, s.Y - width / 2, 0.0f};
        screen.FillQuad(f + TopFace, f + WithSide, e + WithSide, e + TopFace, EmptySide);
        screen.FillQuad(f, f + TopFace, e + TopFace, e, EmptyTop);
    }
}

void IsometricBarsItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const BarsSubject& entity = IsometricBarsItemChecked(entity_);
    // The bars run between the outline's first two points.
    if (outline_.size() < 2 || !entity.InWorld() || entity.IsDead()) return;
    if (showHealth_) {
        std::optional<BarsSubject::HealthReading> health = entity.Health();
        // This leaves Draw altogether, so when health is asked for and there is no live reading,
        // the value bars are not drawn either.
        if (!health || health->IsDead) return;
        // A maximum of 0 or less has no fraction to show.
        if (health->MaxHitPoints > 0) {
            const float maximum = static_cast<float>(health->MaxHitPoints);
            std::optional<float> shown;
            if (health->DisplayedHitPoints != health->HitPoints)
                shown = static_cast<float>(health->DisplayedHitPoints) / maximum;
            // With 60 of 100 hit points and 80 displayed, the damage state colour fills to 0.6 and
            // LostHealth runs on from there to 0.8.
            DrawBar(view, screen, DamageStateColour(health->DamageState), 0,
                    static_cast<float>(health->HitPoints) / maximum, shown, LostHealth);
        }
    }
    if (!showValueBars_) return;
    int32_t index = 0;
    for (const BarsSubject::ValueBar& bar : entity.ValueBars()) {
        if (bar.Fraction == 0 && !bar.ShowsWhenEmpty) continue;
        // The slot number rises only for bars that are shown, so skipped ones leave no gap. The
        // first is 1 even without a health bar, as slot 0 is kept for health.
        DrawBar(view, screen, bar.Colour, ++index, bar.Fraction, std::nullopt, std::nullopt);
    }
}

} // namespace Veltor::Common
