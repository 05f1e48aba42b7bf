/*
 * Reduces the ids found at a target to a sorted set and checks that set against what the case
 * allows there.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CaseOccupants.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace Veltor::Yarv2 {

CaseOccupants::CaseOccupants(std::vector<uint32_t> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    // unique drops only neighbouring duplicates, so the sort must come first: {7,3,7} becomes
    // {3,7}.
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool CaseOccupants::Check(bool targetsEntity, uint32_t subjectId, const CaseOccupants* source, std::string& message) {
    static const std::vector<uint32_t> none;
    const std::vector<uint32_t>& ids = source != nullptr ? source->Ids() : none;
    // An entity case fails on an empty target as well as on an extra id beside the subject.
    const bool passed = targetsEntity ? ids.size() == 1 && ids.front() == subjectId : ids.empty();
    if (passed) {
        message.clear();
        return true;
    }
    message = fmt::format("Expected only {} at the target; found {} entities: {}.", targetsEntity ? subjectId : 0u,
                          ids.size(), fmt::join(ids, ","));
    return false;
}

} // namespace Veltor::Yarv2
