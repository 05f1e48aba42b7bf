// Arbitrary bytes as rule texts of the attack-or-flee decision, one rule per
// line, split into its three groups at the first two empty lines. Building
// the decision gives a decision or a ContentError, nothing else; a decision
// that was built then decides on ratings taken from the input's first
// bytes: a number within the decision's range, or NaN when no rule fires.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Squads/FuzzyDecision.h"

#include "FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fuzzy-logic library's rule parser loses a small node of the rule it
// refuses (inside the library; the refusal is a ContentError, the rule set
// is not built). That is not this reader's leak. The program that replays
// every target's seeds has the tests' suppressions, which name it too.
#ifndef VELTOR_FUZZ_REPLAY
extern "C" const char* __lsan_default_suppressions() { return "leak:fl::Antecedent::load\n"; }
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    std::vector<std::string> groups[3];
    size_t group = 0;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() && group < 2)
            ++group;
        else
            groups[group].emplace_back(line);
    }
    std::optional<FuzzyDecision> decision;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>(
            [&] { decision.emplace(groups[0], groups[1], groups[2]); }))
        return 0;

    Fuzzing::ByteReader input{data, size};
    const double ratings[4] = {input.Byte() * 100.0 / 255, input.Byte() * 100.0 / 255, input.Byte() * 999.0 / 255,
                               input.Byte() * 999.0 / 255};
    const double value = decision->Decide(ratings[0], ratings[1], ratings[2], ratings[3]);
    Fuzzing::Check(std::isnan(value) || (value >= 0.0 && value <= 50.0));
    return 0;
}
