/*
 * Builds a checked triple of state, phase and code, and gives it a hash and a text form. The
 * constructor is the gate: a triple with an undefined member never comes to exist, so Hash and
 * ToString work without checks of their own.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace Veltor::Yarv2 {

namespace {

void CombineTripleHash(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

StatusTriple::StatusTriple(EntryState state, EntryPhase phase, ResultCode code)
    : state_(state), phase_(phase), code_(code) {
    auto s = static_cast<int32_t>(state);
    auto p = static_cast<int32_t>(phase);
    // State and phase are tested by range because their enumerators run without gaps; the codes
    // have gaps, so they need IsDefined. A new state or phase means raising the bound here.
    if (s < 0 || s > 3) throw ArgumentOutOfRangeError("state", "The entry state is not a defined state.");
    if (p < 0 || p > 2) throw ArgumentOutOfRangeError("phase", "The entry phase is not a defined phase.");
    if (!IsDefined(code)) throw ArgumentOutOfRangeError("code", "The result code is not a defined code.");
}

std::size_t StatusTriple::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("StatusTriple");
    CombineTripleHash(seed, static_cast<std::size_t>(static_cast<int32_t>(state_)));
    CombineTripleHash(seed, static_cast<std::size_t>(static_cast<int32_t>(phase_)));
    CombineTripleHash(seed, static_cast<std::size_t>(static_cast<int32_t>(code_)));
    return seed;
}

std::string StatusTriple::ToString() const {
    // State and phase print as numbers, the code by name: "StatusTriple { State = 1, Phase = 0,
    // Code = Expired }".
    return fmt::format("StatusTriple {{ State = {}, Phase = {}, Code = {} }}", static_cast<int32_t>(state_),
                       static_cast<int32_t>(phase_), NameOf(code_));
}

} // namespace Veltor::Yarv2
