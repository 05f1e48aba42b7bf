#pragma once

// Where one spawn-and-kill case stands. The last three are final; their
// names are what the result files print as the outcome of a member.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class CasePhase : int32_t {
    Created = 0,
    Starting = 1,
    Acting = 2,
    Observing = 3,
    Completing = 4,
    Passed = 5,
    Failed = 6,
    Errored = 7,
};

// The member name ("Passed"); "Unknown" for a value outside the list.
std::string_view CasePhaseName(CasePhase phase) noexcept;
inline std::string_view CasePhaseName(int32_t phase) noexcept { return CasePhaseName(static_cast<CasePhase>(phase)); }

inline bool IsFinalPhase(CasePhase phase) noexcept {
    return phase == CasePhase::Passed || phase == CasePhase::Failed || phase == CasePhase::Errored;
}

} // namespace Veltor::Yarv2
