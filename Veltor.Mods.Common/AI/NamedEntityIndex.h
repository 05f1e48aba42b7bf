#pragma once

// Every participant's entities in the world whose descriptor name is one of
// a set, in the order they entered the world, kept current as entities enter
// and leave it (an owner change takes an entity out and puts it back). An
// entity the index lists is in the world. Dispose stops it following the
// world; it disposes itself when destroyed.

#include "Veltor.Mods.Common/Helpers/LiveFilteredSet.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {

class NamedEntityIndex final : public LiveFilteredSet {
public:
    NamedEntityIndex(SimulationWorld& world, std::span<const std::string> descriptorNames);

    bool Accepts(const SimEntity& item) const override;
    int32_t Count() const noexcept { return static_cast<int32_t>(Items().size()); }
    const std::vector<SimEntity*>& Entities() const noexcept { return Items(); }

private:
    static std::vector<SimEntity*> Start(const SimulationWorld& world, const std::set<std::string>& names);
    std::set<std::string> names_;
};

} // namespace Veltor::Common
