/*
 * Shows one participant's production as a row of icons, rebuilt from the world on each draw.
 * Collect groups the queues' head items by name and fills icons_ and hover_.Rects in the same
 * order; DrawPassA and the hover tracker's Recollect callback both go through it. DrawPassA then
 * draws pictures and clocks, sizes the strip and writes the texts on top. Clocks are cached per
 * queue and pictures per descriptor, so these animations outlive a rebuild, while the item
 * pointers in icons_ are replaced by it.
 */
#include "Veltor.Mods.Common/UI/Stats/ProductionStrip.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/KindImageSource.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

std::unique_ptr<ProductionStrip> MakeProductionStrip(SimulationWorld& world, WorldRenderer& renderer) {
    return std::make_unique<ProductionStrip>(world, renderer);
}

// Done first (also when held), then running, then held.
int32_t ProductionStripRank(const ProductionItem& item) noexcept {
    if (item.Finished()) return 0;
    return item.OnHold() ? 2 : 1;
}

// Rank decides before time does: a running item with 50 frames left precedes one with 120, and a
// held item with 10 left still follows both. Each item's own queue supplies its frames.
bool ProductionStripShownBefore(const ProductionItem& a, const ProductionItem& b) {
    const int32_t rankA = ProductionStripRank(a);
    const int32_t rankB = ProductionStripRank(b);
    if (rankA != rankB) return rankA < rankB;
    return a.Queue()->DisplayFramesLeft(a) < b.Queue()->DisplayFramesLeft(b);
}

} // namespace

ProductionStrip::ProductionStrip(SimulationWorld& world, WorldRenderer& renderer)
    : ParticipantIconStrip(world, renderer, std::string(DefaultTooltipTemplate)) {
    hover_.Recollect = [this] { Collect(); };
}

ProductionStrip::ProductionStrip(const ProductionStrip& source)
    : ParticipantIconStrip(source), ClockImage(source.ClockImage), ClockSequence(source.ClockSequence),
      ClockPalette(source.ClockPalette), CountFontName(source.CountFontName), ReadyText(source.ReadyText),
      HoldText(source.HoldText), MinimumWidth(source.MinimumWidth) {
    // The callback captures this, so a copy needs its own; the source's would rebuild the source's
    // icons instead.
    hover_.Recollect = [this] { Collect(); };
}

// Defined here because the header only forward-declares SpriteAnimation, and destroying pictures_
// needs the complete type.
ProductionStrip::~ProductionStrip() = default;

std::string ProductionStrip::ItemText(const ProductionItem& item, int32_t timestep) const {
    // Hold is tested first, so an item both held and finished reads HoldText, although
    // ProductionStripRank places it with the finished ones.
    if (item.OnHold()) return HoldText;
    if (item.Finished()) return ReadyText;
    return FormatTicksAsClock(item.Queue()->DisplayFramesLeft(item), timestep);
}

IconStripLayout::StripClock& ProductionStrip::ClockOf(const ProductionQueue& queue) {
    // The image is looked up only when the queue has no entry yet; later calls return the same
    // clock with its animation state.
    auto [found, made] = clocks_.try_emplace(&queue);
    if (made) found->second.Animation = IconStripLayout::MakeClock(World(), ClockImage);
    return found->second;
}

SpriteAnimation* ProductionStrip::PictureOf(const ProductionItem& item) {
    const EntityDescriptor* descriptor = item.Descriptor();
    const ProducibleConfig* producible = item.Producible();
    if (descriptor == nullptr || producible == nullptr) return nullptr;
    const std::string& faction = item.Queue()->Faction();
    Picture& picture = pictures_[descriptor];
    // There is one entry per descriptor, remembering the faction it was made for. A different
    // faction rebuilds it, and so does an entry left without an animation.
    if (picture.Animation != nullptr && picture.Faction == faction) return picture.Animation.get();
    picture.Faction = faction;
    const KindImageSource* body = descriptor->GetConfigOrDefault<KindImageSource>();
    picture.Animation =
        IconStripLayout::MakeClock(World(), body != nullptr ? body->ImageFor(descriptor, faction) : descriptor->Name());
    // An image lacking the icon sequence ends as null, which makes DrawPassA skip the picture but
    // still draw the clock.
    if (picture.Animation != nullptr && picture.Animation->HasSequence(producible->IconSequence))
        picture.Animation->Play(producible->IconSequence);
    else
        picture.Animation.reset();
    return picture.Animation.get();
}

bool ProductionStrip::Collect() {
    // Cleared before the participant check, so a false result leaves neither cells nor hover
    // rectangles from the previous participant.
    icons_.clear();
    hover_.Rects.clear();
    ParticipantObject* participant = ShownParticipant();
    if (participant == nullptr) return false;

    groups_.clear();
    seen_.clear();
    for (EntityComponentPair<ProductionQueue> pair : World().Components().All<ProductionQueue>()) {
        if (pair.Entity->Owner() != participant) continue;
        const ProductionQueue& queue = *pair.Component;
        seen_.push_back(&queue);
        // Called for its side effect: an idle queue gets a clock too, before the check that skips
        // it for having no head item.
        ClockOf(queue);
        const ProductionItem* head = queue.HeadItem();
        if (head == nullptr) continue;
        // Heads named A, B, A from three queues give two groups: A with Count 2 and B with Count
        // 1.
        const auto group = std::find_if(groups_.begin(), groups_.end(),
                                        [head](const Group& g) { return g.First->Name() == head->Name(); });
        if (group == groups_.end()) {
            groups_.push_back({head, head, 1});
            continue;
        }
        group->Count += 1;
        // First stays the group's earliest item and supplies the sort keys below, so a change of
        // Shown does not move the cell. On a tie the earlier queue's item stays shown.
        if (ProductionStripShownBefore(*head, *group->Shown)) group->Shown = head;
    }
    // Clocks of queues no longer the participant's go.
    std::erase_if(clocks_, [this](const auto& entry) {
        // Only addresses are compared, so a key whose queue no longer exists is not dereferenced.
        return std::find(seen_.begin(), seen_.end(), entry.first) == seen_.end();
    });
    // The stable sort leaves groups with equal queue and item orders in the sequence in which the
    // world listed their queues.
    std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
        const int32_t queueA = a.First->Queue()->QueueConfig().PaletteOrder;
        const int32_t queueB = b.First->Queue()->QueueConfig().PaletteOrder;
        if (queueA != queueB) return queueA < queueB;
        return a.First->PaletteOrder() < b.First->PaletteOrder();
    });

    // Both lists are filled in one pass so that an index means the same cell in icons_ and in
    // hover_.Rects.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const Int2Pair cell = CellAt(static_cast<int32_t>(i));
        icons_.push_back({groups_[i].Shown, groups_[i].Count, cell});
        hover_.Rects.push_back({groups_[i].Shown, IntRect(cell.X, cell.Y, IconSize.X, IconSize.Y)});
    }
    return true;
}

void ProductionStrip::DrawPassA() {
    if (!Collect()) return;
    const std::shared_ptr<PaletteReference> clockPalette = Renderer().CachedPaletteRef(ClockPalette);
    for (const ProductionStripIcon& icon : icons_) {
        const ProductionItem& item = *icon.Item;
        // PictureOf returns null for an item without a producible, so Producible() can be
        // dereferenced inside this branch.
        if (SpriteAnimation* picture = PictureOf(item))
            if (const std::shared_ptr<const SpriteFrame> sprite = picture->CurrentSprite())
                IconStripLayout::DrawPicture(*sprite, Renderer().CachedPaletteRef(item.Producible()->IconPalette).get(),
                                             icon.Position, IconSize);
        IconStripLayout::DrawClock(
            ClockOf(*item.Queue()), ClockSequence,
            [&item](int32_t frames) { return PaletteQueries::ItemClockFrame(item, frames); }, clockPalette.get(),
            icon.Position, IconSize);
    }

    const int32_t cellsWidth = CellsWidth(icons_.size());
    // With MinimumWidth 240, cells 100 wide give a strip of 240 and cells 300 wide give 300. The
    // frame receives both numbers separately.
    IconStripLayout::TakeWidth(*this, std::max(MinimumWidth, cellsWidth));
    IconStripLayout::FitFrame(*this, cellsWidth, MinimumWidth);

    const LabelFace& font = LabelFonts::Get(FontName);
    const LabelFace& countFont = LabelFonts::Get(CountFontName);
    const int32_t timestep = World().Timestep();
    // A second pass over the icons puts the texts above the pictures and clocks already drawn.
    for (const ProductionStripIcon& icon : icons_) {
        IconStripLayout::DrawCentred(font, ItemText(*icon.Item, timestep), icon.Position, IconStripLayout::TextTop);
        if (icon.Count >= 2) IconStripLayout::DrawCentred(countFont, std::to_string(icon.Count), icon.Position, 0);
    }
}

void ProductionStrip::Tick() { hover_.Tick(*this, TooltipContainer, TooltipTemplate); }

const TypeInfo& ProductionStrip::StaticType() {
    using T = ProductionStrip;
    static const TypeInfo& info = TypeInfo::Describe<T>("ProductionStrip")
                                      .Base<ParticipantIconStrip>()
                                      .Field("ClockImage", &T::ClockImage)
                                      .Field("ClockSequence", &T::ClockSequence)
                                      .Field("ClockPalette", &T::ClockPalette)
                                      .Field("CountFontName", &T::CountFontName)
                                      .Field("ReadyText", &T::ReadyText)
                                      .Field("HoldText", &T::HoldText)
                                      .Field("MinimumWidth", &T::MinimumWidth)
                                      .Constructor({WorldArgument, RendererArgument}, &MakeProductionStrip);
    return info;
}

} // namespace Veltor::Common
