/*
 * Draws a row of provider icons and a countdown line straight from the world's state, keeping no
 * copy of either between draws. The first DrawPassA runs SetUp, which settles visibility by
 * swapping the IsVisible function, and later draws reuse that answer. The icon row depends on the
 * local participant's own share condition, while the countdown comes from LeadingHolder, so either
 * can appear without the other. RelationImage maps a stance to an image name for the row, and
 * StaticType registers the control so that it can be built from a world argument.
 */
#include "Veltor.Mods.Common/UI/Palette/ProviderShareIndicator.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Participants/ShareOfProviders.h"
#include "Veltor.Mods.Common/Participants/ShareProvider.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

// Returns from inside the loop at the first component found, so the cost does not grow with the
// number of components; an empty range falls through to false.
template <class T>
bool ProviderShareHasAny(SimulationWorld& world) {
    for (auto pair : world.Components().All<T>()) {
        (void)pair;
        return true;
    }
    return false;
}

// The function object is built once and handed out by reference; IsVisible takes a copy of it.
// ProviderShareNeverShown works the same way.
const std::function<bool()>& ProviderShareAlwaysShown() {
    static const std::function<bool()> shown = [] { return true; };
    return shown;
}

const std::function<bool()>& ProviderShareNeverShown() {
    static const std::function<bool()> hidden = [] { return false; };
    return hidden;
}

std::unique_ptr<ProviderShareIndicator> MakeProviderShareIndicator(SimulationWorld& world) {
    return std::make_unique<ProviderShareIndicator>(world);
}

} // namespace

ProviderShareIndicator::ProviderShareIndicator(SimulationWorld& world) : world_(&world) {
    // Shown until SetUp has looked at the world, because DrawPassA tests IsShown right after that
    // and SetUp then replaces this function with its own answer.
    IsVisible = ProviderShareAlwaysShown();
}

ShareOfProviders* ProviderShareIndicator::LeadingHolder() const { return PaletteQueries::ClosestShare(*world_); }

std::string_view ProviderShareIndicator::RelationImage(const ParticipantObject* owner,
                                                       const ParticipantObject* viewer) noexcept {
    // A provider without an owner, or a missing viewer, counts as neutral. The test also protects
    // the call on owner below.
    if (owner == nullptr || viewer == nullptr) return NeutralImage;
    switch (owner->StanceToward(viewer)) {
    case ParticipantRelation::Ally: return AllyImage;
    case ParticipantRelation::Enemy: return EnemyImage;
    // Every stance other than ally and enemy shares the neutral image.
    default: return NeutralImage;
    }
}

void ProviderShareIndicator::SetUp() {
    // Both kinds of component are needed: the condition supplies the shares and countdowns, the
    // providers supply the icons.
    const bool shown = ProviderShareHasAny<ShareOfProviders>(*world_) && ProviderShareHasAny<ShareProvider>(*world_);
    IsVisible = shown ? ProviderShareAlwaysShown() : ProviderShareNeverShown();
    // Set last and not reset here, so the decision is made once; a provider that appears after the
    // first draw does not bring a hidden control back.
    setUp_ = true;
}

void ProviderShareIndicator::DrawPassA() {
    if (!setUp_) SetUp();
    if (!IsShown()) return;
    const ParticipantObject* viewer = world_->LocalParticipant();
    const UiRect rect = RenderBounds();
    // The providers as the local participant's condition counts them: a
    // watcher without a side of its own sees none.
    if (const ShareOfProviders* share = viewer != nullptr ? PaletteQueries::ShareOfParticipant(*viewer) : nullptr) {
        const std::vector<SimEntity*> providers = share->Providers();
        const int32_t count = static_cast<int32_t>(providers.size());
        const std::shared_ptr<const SpriteFrame> frame = StaticGraphicsCache::GetImage(ImageCollection, FrameImage);
        for (int32_t i = 0; i < count; ++i) {
            // Half the spacing per icon is taken off the left edge, which centres the row on it.
            // With rect.X = 400 and three providers the icons start at 352, 384 and 416, and the
            // row covers 352 to 448.
            const float x = static_cast<float>(rect.X - 16 * count + IconSpacing * i);
            const float y = static_cast<float>(rect.Y);
            DrawSpriteAt(*frame, x, y);
            // Drawn after the frame at the same position, so the relation image lies on top of it.
            const std::shared_ptr<const SpriteFrame> relation =
                StaticGraphicsCache::GetImage(ImageCollection, RelationImage(providers[i]->Owner(), viewer));
            DrawSpriteAt(*relation, x, y);
        }
    }

    // Looked up apart from the row above, so a countdown can be drawn even when no icons were.
    const ShareOfProviders* holder = LeadingHolder();
    if (holder == nullptr) return;
    const ParticipantObject* side = holder->Participant();
    // Only an allied side gets the own-side text; a neutral side, an enemy or a condition without
    // a participant gets the other one.
    const bool allied = side != nullptr && side->StanceToward(viewer) == ParticipantRelation::Ally;
    const std::string sideText = LocalizeText(allied ? OwnSideMessage : OtherSideMessage);
    const std::string time = FormatTicksAsClock(holder->Countdown(), world_->Timestep());
    const std::string text = LocalizeText(CountdownMessage, {SideArgument, sideText, TimeArgument, time});
    const LabelFace& font = LabelFonts::Get(FontName);
    // Measured after localisation, since the width that centres the line depends on the translated
    // text. A text 120 wide at rect.X = 400 starts at 340, and it sits 33 pixels below the row's
    // top, one pixel clear of the icon spacing.
    const Int2Pair size = font.Measure(text);
    font.DrawTextWithContrast(text, ArgbColor(0xFFFFFFFFu), ArgbColor(0xFF000000u), ArgbColor(0xFFFFFFFFu), 1,
                              static_cast<float>(rect.X - size.X / 2), static_cast<float>(rect.Y + IconSpacing + 1));
}

const TypeInfo& ProviderShareIndicator::StaticType() {
    using T = ProviderShareIndicator;
    static const TypeInfo& info = TypeInfo::Describe<T>("ProviderShareIndicator")
                                      .Base<WidgetNode>()
                                      .Field("FontName", &T::FontName)
                                      .Constructor({WorldArgument}, &MakeProviderShareIndicator);
    return info;
}

} // namespace Veltor::Common
