#pragma once

// The tabs of one queue group (the queue type the configurations name), in
// a stable order: a queue keeps its tab, and its number, for as long as it
// is offered; new queues are numbered after the highest surviving tab (so
// numbers of vanished tabs above it come back, gaps below it stay).

#include "Veltor.Mods.Common/UI/Palette/IconGridTab.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {

class IconGridTabGroup {
public:
    explicit IconGridTabGroup(std::string group) : group_(std::move(group)) {}

    const std::string& Group() const noexcept { return group_; }
    const std::vector<IconGridTab>& Tabs() const noexcept { return tabs_; }
    int32_t NextNumber() const noexcept { return nextNumber_; }

    // The queue is active and of the group.
    bool Accepts(const ProductionQueue& queue) const;
    // The tabs whose queue is active, in tab order.
    std::vector<const IconGridTab*> EnabledTabs() const;
    // The tabs again from the queues, in the given order. FormatError for a
    // tab name that is no number (the group makes none).
    void Update(std::span<ProductionQueue* const> queues);

private:
    std::vector<IconGridTab> tabs_;
    std::string group_;
    int32_t nextNumber_ = 1;
};

} // namespace Veltor::Common
