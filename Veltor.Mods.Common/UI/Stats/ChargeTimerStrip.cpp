/*
 * Draws a row of icons for the shown participant's charge timers, each with a symbol, a clock
 * overlay and a line of text. Collect rebuilds the icons and the hover rectangles together from
 * the participant's timer manager, and both drawing and hovering use it. Animations are kept per
 * timer in looks_ from one draw to the next, and dropped once their timer is no longer drawn.
 */
#include "Veltor.Mods.Common/UI/Stats/ChargeTimerStrip.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

namespace Veltor::Common {

namespace {

std::unique_ptr<ChargeTimerStrip> MakeChargeTimerStrip(SimulationWorld& world, WorldRenderer& renderer) {
    return std::make_unique<ChargeTimerStrip>(world, renderer);
}

} // namespace

ChargeTimerStrip::ChargeTimerStrip(SimulationWorld& world, WorldRenderer& renderer)
    : ParticipantIconStrip(world, renderer, std::string(DefaultTooltipTemplate)) {
    hover_.Recollect = [this] { Collect(); };
}

// The look cache is not among the members copied here; LookOf makes the symbol and clock
// animations for timers it has no entry for.
ChargeTimerStrip::ChargeTimerStrip(const ChargeTimerStrip& source)
    : ParticipantIconStrip(source), ClockImage(source.ClockImage), ClockSequence(source.ClockSequence),
      ClockPalette(source.ClockPalette), ReadyText(source.ReadyText), HoldText(source.HoldText) {
    // Bound anew, because the source's callback holds the source's this and would refill the wrong
    // strip.
    hover_.Recollect = [this] { Collect(); };
}

ChargeTimerStrip::~ChargeTimerStrip() = default;

// Blocked is tested first, so a timer that is both blocked and ready shows HoldText.
std::string ChargeTimerStrip::TimerText(const ChargeTimer& timer, int32_t timestep) const {
    if (timer.IsBlocked()) return HoldText;
    if (timer.IsReady()) return ReadyText;
    return FormatTicksAsClock(timer.RemainingTicks(), timestep);
}

// Finds the timer's animations by its address and makes them on first sight only, so that they run
// on between draws. Marking the entry as seen saves it from the clean-up at the end of the icon
// loop.
ChargeTimerStrip::TimerLook& ChargeTimerStrip::LookOf(const ChargeTimer& timer) {
    auto [found, made] = looks_.try_emplace(&timer);
    if (made) {
        found->second.Symbol = IconStripLayout::MakeTimerSymbol(World(), timer);
        found->second.Clock.Animation = IconStripLayout::MakeClock(World(), ClockImage);
    }
    found->second.Seen = true;
    return found->second;
}

// False only when no participant is shown. A participant without an entity or a timer manager
// gives true with empty lists, so DrawPassA still goes on to clear old looks and take the width
// for zero icons.
bool ChargeTimerStrip::Collect() {
    icons_.clear();
    hover_.Rects.clear();
    ParticipantObject* participant = ShownParticipant();
    if (participant == nullptr) return false;
    const SimEntity* own = participant->ParticipantEntity();
    const ChargeTimerManager* manager = own != nullptr ? own->GetOrDefault<ChargeTimerManager>() : nullptr;
    if (manager == nullptr) return true;
    // The timers with a source: one without has nothing to show.
    for (const auto& [key, owned] : manager->Timers()) {
        const ChargeTimer* timer = owned.get();
        if (timer->Sources().empty()) continue;
        // The index is the number of icons so far, not the timer's place in the manager, so
        // skipped timers leave no gap: if the second of three has no source, the third gets cell
        // 1.
        const Int2Pair cell = CellAt(static_cast<int32_t>(icons_.size()));
        icons_.push_back({timer, cell});
        // The same cell as the icon's, so the hover area lies where the icon is drawn.
        hover_.Rects.push_back({timer, IntRect(cell.X, cell.Y, IconSize.X, IconSize.Y)});
    }
    return true;
}

void ChargeTimerStrip::DrawPassA() {
    if (!Collect()) return;
    const std::shared_ptr<PaletteReference> clockPalette = Renderer().CachedPaletteRef(ClockPalette);
    // Every look is unmarked first and LookOf marks those used; whatever stays unmarked is erased
    // below.
    for (auto& [timer, look] : looks_) look.Seen = false;
    for (const ChargeTimerStripIcon& icon : icons_) {
        const ChargeTimer& timer = *icon.Timer;
        TimerLook& look = LookOf(timer);
        // The symbol may be missing or have no current sprite; the clock is drawn all the same.
        if (look.Symbol != nullptr)
            if (const std::shared_ptr<const SpriteFrame> sprite = look.Symbol->CurrentSprite())
                IconStripLayout::DrawPicture(*sprite, Renderer().CachedPaletteRef(timer.Info()->SymbolPalette).get(),
                                             icon.Position, IconSize);
        IconStripLayout::DrawClock(
            look.Clock, ClockSequence,
            [&timer](int32_t frames) { return PaletteQueries::TimerClockFrame(timer, frames, ZeroChargeFrame::Last); },
            clockPalette.get(), icon.Position, IconSize);
    }
    // The looks of timers no longer shown go.
    std::erase_if(looks_, [](const auto& entry) { return !entry.second.Seen; });

    IconStripLayout::TakeWidth(*this, CellsWidth(icons_.size()));
    // The texts get a loop of their own after the icons, so no symbol or clock is drawn over them.
    const LabelFace& font = LabelFonts::Get(FontName);
    const int32_t timestep = World().Timestep();
    for (const ChargeTimerStripIcon& icon : icons_)
        IconStripLayout::DrawCentred(font, TimerText(*icon.Timer, timestep), icon.Position, IconStripLayout::TextTop);
}

void ChargeTimerStrip::Tick() { hover_.Tick(*this, TooltipContainer, TooltipTemplate); }

const TypeInfo& ChargeTimerStrip::StaticType() {
    using T = ChargeTimerStrip;
    // The constructor's argument names stand in the order of MakeChargeTimerStrip's parameters,
    // world before renderer; keep the two in step.
    static const TypeInfo& info = TypeInfo::Describe<T>("ChargeTimerStrip")
                                      .Base<ParticipantIconStrip>()
                                      .Field("ClockImage", &T::ClockImage)
                                      .Field("ClockSequence", &T::ClockSequence)
                                      .Field("ClockPalette", &T::ClockPalette)
                                      .Field("ReadyText", &T::ReadyText)
                                      .Field("HoldText", &T::HoldText)
                                      .Constructor({WorldArgument, RendererArgument}, &MakeChargeTimerStrip);
    return info;
}

} // namespace Veltor::Common
