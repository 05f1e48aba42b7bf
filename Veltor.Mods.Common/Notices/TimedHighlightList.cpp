/*
 * Keeps the markers in shared ownership with whoever added them. Add copies the configured sizes
 * into a new marker, Tick advances the markers and drops those that report their end, and Remove
 * drops one early. The configuration is held by plain pointer and read at each Add.
 */
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightListConfig.h"

#include <algorithm>

namespace Veltor::Common {

namespace {
// One static instance serves the lists built without a configuration, since a list stores just the
// address and a temporary would leave it dangling.
const TimedHighlightListConfig& DefaultConfig() {
    static const TimedHighlightListConfig config;
    return config;
}
} // namespace

TimedHighlightList::TimedHighlightList() : config_(&DefaultConfig()) {}

TimedHighlightList::TimedHighlightList(const TimedHighlightListConfig& config) : config_(&config) {}

std::shared_ptr<TimedHighlight> TimedHighlightList::Add(const std::function<bool()>& condition, Int3Position position,
                                                        ArgbColor colour, int32_t duration) {
    if (!condition) throw ArgumentNullError("condition");
    auto marker = std::make_shared<TimedHighlight>();
    marker->Condition = condition;
    marker->Position = position;
    marker->Colour = colour;
    marker->Duration = duration;
    marker->StartRadius = config_->StartRadius;
    marker->EndRadius = config_->EndRadius;
    marker->RadiusStep = config_->RadiusStep;
    marker->SpinStep = config_->SpinStep;
    marker->Radius = config_->StartRadius;
    // The condition runs before the marker joins the list, so if it throws, the list and the last
    // position are unchanged.
    if (condition()) lastPosition_ = position;
    markers_.push_back(marker);
    return marker;
}

void TimedHighlightList::Remove(const TimedHighlight* marker) {
    if (marker == nullptr) return;
    // Matches by address, so another marker with the same position and colour stays.
    std::erase_if(markers_, [marker](const std::shared_ptr<TimedHighlight>& m) { return m.get() == marker; });
}

// The entity is not needed; the work is in the overload without it.
void TimedHighlightList::Tick(SimEntity&) { Tick(); }

void TimedHighlightList::Tick() {
    // A copy: a marker's end takes it out of the list being walked.
    const std::vector<std::shared_ptr<TimedHighlight>> walk = markers_;
    // The copy also shares ownership, so the marker stays alive through Remove even when the list
    // held the last other handle.
    for (const std::shared_ptr<TimedHighlight>& marker : walk)
        if (marker->Advance()) Remove(marker.get());
}

const TypeInfo& TimedHighlightList::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TimedHighlightList>("TimedHighlightList").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
