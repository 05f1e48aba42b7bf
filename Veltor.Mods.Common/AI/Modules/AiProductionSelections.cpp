/*
 * Small counting and filtering helpers for choosing what to produce. They keep no state: each
 * reads the span it is given and returns a number, a flag or a new list in the same order. The
 * lists hold the caller's own pointers, so the objects must outlive them, and since elements are
 * dereferenced unchecked, no span may contain null.
 */
#include "Veltor.Mods.Common/AI/Modules/AiProductionSelections.h"

#include "Veltor.Mods.Common/AI/Squads/AiSquadSelections.h"

#include <algorithm>

namespace Veltor::Common {

int32_t AiProductionSelections::CountLiving(std::span<SimEntity* const> entities) {
    return static_cast<int32_t>(std::count_if(entities.begin(), entities.end(),
                                              [](const SimEntity* e) { return AiSquadSelections::IsAlive(*e); }));
}

std::vector<SimEntity*> AiProductionSelections::LivingOnly(std::span<SimEntity* const> entities) {
    std::vector<SimEntity*> living;
    for (SimEntity* e : entities)
        if (AiSquadSelections::IsAlive(*e)) living.push_back(e);
    return living;
}

// False for an empty span, so having no producers reads the same as having none busy.
bool AiProductionSelections::AnyProducerBusy(std::span<const AiProducer* const> producers) {
    return std::any_of(producers.begin(), producers.end(), [](const AiProducer* p) { return p->IsBusy(); });
}

bool AiProductionSelections::IsChoosable(const AiProductionCandidate& candidate) { return !candidate.Value().empty(); }

std::vector<const AiProductionCandidate*>
AiProductionSelections::Choosable(std::span<const AiProductionCandidate* const> candidates) {
    std::vector<const AiProductionCandidate*> choosable;
    for (const AiProductionCandidate* c : candidates)
        if (IsChoosable(*c)) choosable.push_back(c);
    return choosable;
}

// Matches whole strings exactly, case included: "a" occurs twice in {"a", "b", "a"}.
int32_t AiProductionSelections::CountEqual(std::span<const std::string> values, const std::string& value) {
    return static_cast<int32_t>(std::count(values.begin(), values.end(), value));
}

// Compares type names, not addresses, so separate candidate objects of one type count together.
int32_t AiProductionSelections::CountOfCandidate(std::span<const AiProductionCandidate* const> chosen,
                                                 const AiProductionCandidate& candidate) {
    return static_cast<int32_t>(std::count_if(chosen.begin(), chosen.end(), [&](const AiProductionCandidate* x) {
        return x->TypeName == candidate.TypeName;
    }));
}

} // namespace Veltor::Common
