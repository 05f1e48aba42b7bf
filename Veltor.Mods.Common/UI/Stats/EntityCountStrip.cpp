/*
 * Turns the shown participant's statistics into a row of icons with counts above them. Collect
 * rebuilds the cells and the hover rectangles together; DrawPassA runs it first and then draws
 * from the fresh list, pictures before numbers. Tick works on the rectangles of the latest
 * Collect, and the tooltip's lookup runs Collect again through the Recollect callback, so both
 * lists can change between draws. Icon animations are kept by image name from one draw to the
 * next.
 */
#include "Veltor.Mods.Common/UI/Stats/EntityCountStrip.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Participants/ForceTypeRecord.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

std::unique_ptr<EntityCountStrip> MakeEntityCountStrip(SimulationWorld& world, WorldRenderer& renderer) {
    return std::make_unique<EntityCountStrip>(world, renderer);
}

std::unique_ptr<EntityCountStrip::StatisticsCache> MakeStatisticsCache() {
    return std::make_unique<EntityCountStrip::StatisticsCache>(
        [](const ParticipantObject* participant) { return ParticipantStatistics::Of(participant); });
}

} // namespace

EntityCountStrip::EntityCountStrip(SimulationWorld& world, WorldRenderer& renderer)
    : ParticipantIconStrip(world, renderer, std::string(DefaultTooltipTemplate)), cache_(MakeStatisticsCache()) {
    hover_.Recollect = [this] { Collect(); };
}

EntityCountStrip::EntityCountStrip(const EntityCountStrip& source)
    : ParticipantIconStrip(source), MinimumWidth(source.MinimumWidth), cache_(MakeStatisticsCache()) {
    // Bound to this copy: the source's callback would refill the source's cells instead.
    hover_.Recollect = [this] { Collect(); };
}

EntityCountStrip::~EntityCountStrip() = default;

// The key is the image alone, so a call with the same image and another sequence replaces the
// animation and ends the earlier pointer; use the result at once. A null from MakeIcon is kept too
// and not asked for again until the sequence changes.
SpriteAnimation* EntityCountStrip::IconOf(const ForceTypeRecord& record) {
    auto found = iconsByImage_.find(record.IconImage());
    if (found == iconsByImage_.end())
        found = iconsByImage_.emplace(record.IconImage(), Icon{}).first;
    else if (found->second.Sequence == record.IconSequence())
        return found->second.Animation.get();
    found->second.Sequence = record.IconSequence();
    found->second.Animation = record.MakeIcon(World());
    return found->second.Animation.get();
}

bool EntityCountStrip::Collect() {
    icons_.clear();
    hover_.Rects.clear();
    ParticipantObject* participant = ShownParticipant();
    if (participant == nullptr) return false;
    const ParticipantStatistics* statistics = StatisticsOf(*participant);
    // A participant without statistics still counts as shown: the result is true with no cells, so
    // DrawPassA goes on to size the strip and its frame.
    if (statistics == nullptr) return true;
    for (const auto& [key, record] : statistics->ForceTypes())
        if (record.Fielded >= 1 && IconOf(record) != nullptr) icons_.push_back({&record, {}});
    // Types with (queue, palette) orders (1, 9), (0, 20), (1, 3) come out as (0, 20), (1, 3), (1,
    // 9); full ties keep the order of the statistics.
    std::stable_sort(icons_.begin(), icons_.end(), [](const EntityCountStripIcon& a, const EntityCountStripIcon& b) {
        if (a.Record->QueueOrder() != b.Record->QueueOrder()) return a.Record->QueueOrder() < b.Record->QueueOrder();
        return a.Record->PaletteOrder() < b.Record->PaletteOrder();
    });
    // Positions follow the index, so they can only be given after the sort.
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        icons_[i].Position = CellAt(static_cast<int32_t>(i));
        hover_.Rects.push_back(
            {icons_[i].Record, IntRect(icons_[i].Position.X, icons_[i].Position.Y, IconSize.X, IconSize.Y)});
    }
    return true;
}

void EntityCountStrip::DrawPassA() {
    if (!Collect()) return;
    for (const EntityCountStripIcon& icon : icons_)
        if (const std::shared_ptr<const SpriteFrame> sprite = IconOf(*icon.Record)->CurrentSprite())
            IconStripLayout::DrawPicture(*sprite, Renderer().CachedPaletteRef(icon.Record->IconPalette()).get(),
                                         icon.Position, IconSize);

    const int32_t cellsWidth = CellsWidth(icons_.size());
    // The strip's width must be set before FitFrame, which reads it from the bounds. FitFrame gets
    // the bare cells' width because it applies the minimum itself.
    IconStripLayout::TakeWidth(*this, std::max(MinimumWidth, cellsWidth));
    IconStripLayout::FitFrame(*this, cellsWidth, MinimumWidth);

    const LabelFace& font = LabelFonts::Get(FontName);
    for (const EntityCountStripIcon& icon : icons_) {
        const std::string count = std::to_string(icon.Record->Fielded);
        // The text ends at the cell's right edge and stands on its top edge: in a 32 wide cell at
        // X 100, a count 8 wide starts at 124.
        const Int2Pair size = font.Measure(count);
        IconStripLayout::DrawOutlined(font, count, static_cast<float>(icon.Position.X + IconSize.X - size.X),
                                      static_cast<float>(icon.Position.Y - size.Y));
    }
}

void EntityCountStrip::Tick() { hover_.Tick(*this, TooltipContainer, TooltipTemplate); }

const TypeInfo& EntityCountStrip::StaticType() {
    using T = EntityCountStrip;
    static const TypeInfo& info = TypeInfo::Describe<T>("EntityCountStrip")
                                      .Base<ParticipantIconStrip>()
                                      .Field("MinimumWidth", &T::MinimumWidth)
                                      .Constructor({WorldArgument, RendererArgument}, &MakeEntityCountStrip);
    return info;
}

} // namespace Veltor::Common
