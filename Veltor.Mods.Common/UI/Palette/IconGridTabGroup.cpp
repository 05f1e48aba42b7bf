/*
 * Matches the tabs of one queue type against the queues on offer. Update filters the offered
 * queues through Accepts, keeps the tabs whose queue is still among them and appends tabs for the
 * rest. A tab's number is stored as its text, so Update parses it back to find where numbering
 * goes on.
 */
#include "Veltor.Mods.Common/UI/Palette/IconGridTabGroup.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

bool IconGridTabGroup::Accepts(const ProductionQueue& queue) const {
    return queue.Active() && queue.QueueConfig().QueueType() == group_;
}

// The pointers lead into tabs_ and last until the next Update replaces it.
std::vector<const IconGridTab*> IconGridTabGroup::EnabledTabs() const {
    std::vector<const IconGridTab*> enabled;
    for (const IconGridTab& tab : tabs_)
        if (tab.Queue != nullptr && tab.Queue->Active()) enabled.push_back(&tab);
    return enabled;
}

void IconGridTabGroup::Update(std::span<ProductionQueue* const> queues) {
    std::vector<ProductionQueue*> candidates;
    for (ProductionQueue* queue : queues)
        if (queue != nullptr && Accepts(*queue)) candidates.push_back(queue);
    std::vector<IconGridTab> kept;
    int32_t highest = 0;
    for (IconGridTab& tab : tabs_) {
        const auto found = std::find(candidates.begin(), candidates.end(), tab.Queue);
        if (found == candidates.end()) continue;
        // What stays in candidates after the loop has no tab yet. With tabs 1, 2 and 4, losing 4
        // and gaining one queue gives the newcomer 3.
        candidates.erase(found);
        int32_t number = 0;
        if (!InvariantText::TryParseInt32(tab.Name, number))
            throw FormatError(fmt::format("The tab name '{}' is no number.", tab.Name));
        highest = std::max(highest, number);
        kept.push_back(std::move(tab));
    }
    nextNumber_ = highest + 1;
    for (ProductionQueue* queue : candidates) kept.push_back({std::to_string(nextNumber_++), queue});
    tabs_ = std::move(kept);
}

} // namespace Veltor::Common
