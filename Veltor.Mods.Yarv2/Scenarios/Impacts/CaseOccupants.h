#pragma once

// What stands at a case's target before the detonation: the ids of the
// entities found there, each once, in ascending order.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class CaseOccupants {
public:
    CaseOccupants() = default;
    // Sorts the ids and keeps each once.
    explicit CaseOccupants(std::vector<uint32_t> ids);

    const std::vector<uint32_t>& Ids() const noexcept { return ids_; }
    int32_t Count() const noexcept { return static_cast<int32_t>(ids_.size()); }

    // A position case needs an empty target, an entity case exactly its
    // subject there; a missing summary counts as empty. The message names
    // the expected id (0 for a position case), the count and the ids found.
    static bool Check(bool targetsEntity, uint32_t subjectId, const CaseOccupants* source, std::string& message);

private:
    std::vector<uint32_t> ids_;
};

} // namespace Veltor::Yarv2
