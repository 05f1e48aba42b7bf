/*
 * Keeps a column of pictures in step with a neighbouring widget's height and with the local
 * participant's supply and demand. Tick drives it: UpdateHeight measures the neighbour,
 * RebuildSegments recreates the pictures when their number no longer fits, and at intervals
 * Recolour picks their looks. The dirty flag links the two halves, as a new height lets Recolour
 * change the whole column in one pass. The tooltip is separate and reads the balance when its text
 * is asked for.
 */
#include "Veltor.Mods.Yarv2/UI/Widgets/SegmentBarWidget.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace Veltor::Yarv2 {

namespace {

// A constructor's address cannot be taken, so the type description is given this function instead.
std::unique_ptr<SegmentBarWidget> MakeSegmentBar(SimulationWorld& world) {
    return std::make_unique<SegmentBarWidget>(world);
}

const Common::SupplyBalanceComponent* LocalBalance(const SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    return local != nullptr ? Common::SupplyBalanceComponent::Of(local) : nullptr;
}

void RequireAtLeastOne(int32_t value, std::string_view field) {
    if (value < 1) throw ContentError(fmt::format("The segment bar's {} must be at least 1, not {}.", field, value));
}

} // namespace

// The tooltip callback reads unlimitedText_ through this. That text is declared before
// tooltipText_, so it is constructed earlier and destroyed later.
SegmentBarWidget::SegmentBarWidget(SimulationWorld& world)
    : world_(&world), unlimitedText_(LocalizeText(UnlimitedKey)), tooltipText_([this](const TooltipKeyPair& key) {
          const std::string demand = fmt::format("{}", key.first);
          return LocalizeText(TooltipKey, {"demand", demand, "supply", key.second.value_or(unlimitedText_)});
      }) {}

SegmentBarWidget::~SegmentBarWidget() = default;

void SegmentBarWidget::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // Both values are divisors later, SegmentHeight in RebuildSegments and AmountPerSegment in
    // Recolour, so zero must be refused here.
    RequireAtLeastOne(SegmentHeight, "SegmentHeight");
    RequireAtLeastOne(AmountPerSegment, "AmountPerSegment");
}

WidgetNode* SegmentBarWidget::SourceWidget() {
    const std::shared_ptr<WidgetNode> parent = Parent();
    if (parent == nullptr) return nullptr;
    // The weak pointer does not keep the source alive. Once the source is destroyed, the lock
    // fails and the lookup by id runs again.
    if (std::shared_ptr<WidgetNode> kept = source_.lock()) return kept.get();
    // A failed lookup is tried again on the next tick.
    WidgetNode* found = parent->GetById(SourceWidgetId);
    if (found != nullptr) source_ = found->shared_from_this();
    return found;
}

void SegmentBarWidget::UpdateHeight() {
    WidgetNode* source = SourceWidget();
    if (source == nullptr) return;
    // Three matching children of height 48 give a bar of 144; children with another id or none do
    // not count.
    int32_t height = 0;
    for (const std::shared_ptr<WidgetNode>& child : source->Children())
        if (child->Id && *child->Id == SourceChildId) height += child->Bounds.Height;
    if (height != barHeight_) {
        barHeight_ = height;
        dirty_ = true;
    }
    // With no matching height the bar keeps its last bounds, though barHeight_ is already 0 and
    // RebuildSegments will drop the pictures.
    if (barHeight_ < 1) return;
    if (Bounds.Height == barHeight_ && Bounds.Width == SegmentWidth) return;
    Bounds = {Bounds.X, Bounds.Y, SegmentWidth, barHeight_};
}

void SegmentBarWidget::RebuildSegments() {
    // A height of 144 with segments of 3 gives 48 pictures. A negative height counts as none, both
    // in the comparison and in the loop below.
    const int32_t count = Divide(barHeight_, SegmentHeight);
    if (std::cmp_equal(Children().size(), std::max(count, 0))) return;
    RemoveChildren();
    if (std::shared_ptr<const SpriteFrame> off = StaticGraphicsCache::TryGetImage(ImageCollection, ImageOff)) {
        const int32_t width = SaturatingCast<int32_t>(off->Size().X);
        // An image 8 wide gives the default 12, one 20 wide gives 20. If the image is missing, the
        // width stays as it was.
        SegmentWidth = width < MinimumSegmentWidth ? DefaultSegmentWidth : width;
    }
    for (int32_t k = 0; k < count; ++k) {
        auto segment = std::make_shared<Common::PictureControl>();
        segment->ImageCollection = ImageCollection;
        segment->ImageName = ImageOff;
        segment->IgnoreMouseOver = true;
        segment->ClickThrough = true;
        // Child 0 lies at the bottom, which Recolour relies on when it treats the index as an
        // amount. For height 144 and segments of 3, child 0 starts at 141 and child 47 at 0.
        segment->Bounds = {0, barHeight_ - SegmentHeight * (k + 1), SegmentWidth, SegmentHeight};
        AddChild(std::move(segment));
    }
    Bounds = {Bounds.X, Bounds.Y, SegmentWidth, barHeight_};
}

void SegmentBarWidget::UpdateBlink(int32_t state, int32_t maximum) {
    // While the state is not steady this test fails even for an unchanged maximum, so the count is
    // refilled whenever it runs out and the blinking goes on.
    if (lastMaximum_ == maximum && state == SteadyState) return;
    lastMaximum_ = maximum;
    // A running count is not restarted.
    if (blinkCounter_ <= 0) blinkCounter_ = BlinkLength;
}

void SegmentBarWidget::Tick() {
    if (SourceWidget() == nullptr) return;
    // The height comes first, because RebuildSegments works from barHeight_.
    UpdateHeight();
    RebuildSegments();
    // With an interval of 4, three ticks return here and the fourth recolours; an interval of 1 or
    // less recolours on each tick that gets this far.
    if (++tickCounter_ < RefreshInterval) return;
    tickCounter_ = 0;
    if (const Common::SupplyBalanceComponent* balance = LocalBalance(*world_)) Recolour(*balance);
}

void SegmentBarWidget::Recolour(const Common::SupplyBalanceComponent& balance) {
    const int32_t supply = balance.Supply();
    const int32_t demand = balance.Demand();
    int32_t maximum = std::max(supply, demand);
    // Supply 100 and demand 200 at 25 per segment give m = 8, b = 8 and a = 4.
    int32_t m = Divide(maximum, AmountPerSegment);
    int32_t b = Divide(demand, AmountPerSegment);
    int32_t a = Divide(supply, AmountPerSegment);
    const auto count = static_cast<int32_t>(Children().size());
    if (m > count) {
        // More segments' worth than there are segments: everything shrinks
        // by the same factor.
        const float scale = static_cast<float>(count) / static_cast<float>(m);
        // With m = 96 and 48 pictures the scale is 0.5, so b = 40 becomes 20. The maximum shrinks
        // as well, so UpdateBlink compares scaled values.
        m = SaturatingCast<int32_t>(static_cast<float>(m) * scale);
        b = SaturatingCast<int32_t>(static_cast<float>(b) * scale);
        a = SaturatingCast<int32_t>(static_cast<float>(a) * scale);
        maximum = SaturatingCast<int32_t>(static_cast<float>(maximum) * scale);
    }
    const auto state = static_cast<int32_t>(balance.State());
    UpdateBlink(state, maximum);
    for (int32_t i = 0; i < count; ++i) {
        WidgetNode& child = *Children()[static_cast<std::size_t>(i)];
        // The exact type is compared, which makes the static_cast below valid; a type derived from
        // PictureControl is skipped too.
        if (&child.Type() != &Common::PictureControl::StaticType()) continue;
        auto& segment = static_cast<Common::PictureControl&>(child);
        const std::string* look = &ImageOff;
        // Later assignments override earlier ones. With m = 8, b = 8 and a = 4, children 0 to 7
        // first get ImageBelowB, then 5 to 8 get ImageAboveA. If m is 0 the whole column is off;
        // without that test child 0 would still light up.
        if (i <= m && m != 0) {
            look = &ImageNormal;
            if (i < b) look = &ImageBelowB;
            if (i > a) look = &ImageAboveA;
            if (i == m && state == ShortState) look = &ImageAboveA;
            if (i == m) {
                // Odd counts show the blink image, so a count from 10 down to 1 shows it five
                // times. The count drops only when the loop gets this far, so a change to a lower
                // segment holds the blinking back for that refresh.
                if (blinkCounter_ % 2 == 1) look = &ImageBlink;
                if (blinkCounter_ > 0) --blinkCounter_;
            }
        }
        if (segment.ImageName != *look) {
            segment.ImageName = *look;
            // Outside a change of height one segment changes per refresh.
            if (!dirty_) return;
        }
    }
    dirty_ = false;
}

std::optional<std::string> SegmentBarWidget::GetTooltipText() {
    const Common::SupplyBalanceComponent* balance = LocalBalance(*world_);
    if (balance == nullptr) return std::nullopt;
    // An empty supply stands for an unlimited one and is replaced by unlimitedText_ when the text
    // is made.
    std::optional<std::string> supply;
    if (!balance->Unlimited()) supply = fmt::format("{}", balance->Supply());
    return tooltipText_.Get(TooltipKeyPair(balance->Demand(), std::move(supply)));
}

void SegmentBarWidget::MouseEntered() {
    if (!TooltipHostId || TooltipHostId->empty()) return;
    Common::TooltipHostControl& host = host_.Get(*this, *TooltipHostId);
    WidgetArgs arguments;
    arguments.Set(std::string(TooltipTextArgument),
                  std::function<std::optional<std::string>()>([this] { return GetTooltipText(); }));
    arguments.Set(std::string(TooltipWorldArgument), world_);
    host.ShowTooltip(TooltipTemplate, std::move(arguments));
}

void SegmentBarWidget::MouseExited() {
    if (!TooltipHostId || TooltipHostId->empty()) return;
    host_.Get(*this, *TooltipHostId).HideCurrent();
}

const TypeInfo& SegmentBarWidget::StaticType() {
    using T = SegmentBarWidget;
    static const TypeInfo& info = TypeInfo::Describe<T>("SegmentBarWidget")
                                      .Base<WidgetNode>()
                                      .Field("SourceChildId", &T::SourceChildId)
                                      .Field("SourceWidgetId", &T::SourceWidgetId)
                                      .Field("ImageOff", &T::ImageOff)
                                      .Field("ImageNormal", &T::ImageNormal)
                                      .Field("ImageBelowB", &T::ImageBelowB)
                                      .Field("ImageAboveA", &T::ImageAboveA)
                                      .Field("ImageBlink", &T::ImageBlink)
                                      .Field("ImageCollection", &T::ImageCollection)
                                      .Field("TooltipTemplate", &T::TooltipTemplate)
                                      .Field("TooltipHostId", &T::TooltipHostId)
                                      .Field("SegmentWidth", &T::SegmentWidth)
                                      .Field("SegmentHeight", &T::SegmentHeight)
                                      .Field("AmountPerSegment", &T::AmountPerSegment)
                                      .Field("RefreshInterval", &T::RefreshInterval)
                                      .Constructor({WorldArgument}, &MakeSegmentBar);
    return info;
}

} // namespace Veltor::Yarv2
