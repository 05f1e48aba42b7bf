/*
 * Finds component configurations whose class carries a SystemDescriptorMarker and reports those
 * placed on a descriptor that the marker does not allow. The descriptor's kind is worked out from
 * its name alone, then compared with the kinds in the marker. AllowedKindsText only words the
 * report. Misplacements are errors; the warning callback goes unused.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/SystemDescriptorPlacementCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Interfaces/SystemDescriptorKind.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Common {

namespace {

// Rewrites a comma-separated list of kinds as alternatives for the report: "A, B, C" becomes "A or
// B or C", and a single name stays as it is.
std::string AllowedKindsText(SystemDescriptorKind kinds) {
    std::string text = SystemDescriptorKindText(kinds);
    std::string joined;
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(", ", at);
        if (comma == std::string::npos) {
            joined += text.substr(at);
            return joined;
        }
        joined += text.substr(at, comma - at);
        joined += " or ";
        // Steps over both the comma and the space. For "A, B" the comma is at 1, so the next
        // search starts at 3, finds no comma, and the rest, "B", ends the text.
        at = comma + 2;
    }
}

} // namespace

void SystemDescriptorPlacementCheck::Run(const Report& onError, const Report& onWarning, const ContentContext&,
                                         const RuleSet& rules) {
    Check(onError, onWarning, rules);
}

void SystemDescriptorPlacementCheck::Check(const Report& onError, const Report&, const RuleSet& rules) {
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        for (const ComponentConfig* config : descriptor->ConfigsOfType<ComponentConfig>()) {
            const std::vector<const SystemDescriptorMarker*> markers =
                config->Type().MarkersOf<SystemDescriptorMarker>();
            // A class without a marker may sit on any descriptor.
            if (markers.empty()) continue;
            // The list is not empty here, so front() is valid; further markers are not consulted.
            const SystemDescriptorKind allowed = markers.front()->AllowedKinds;
            const std::optional<SystemDescriptorKind> kind = ParseSystemDescriptorKind(name);
            // A name that is no system kind leaves the optional empty and falls through to the
            // report, as does a system kind outside the allowed set. The has_value test must come
            // before the dereference.
            if (kind.has_value() && ContainsKinds(allowed, *kind)) continue;
            onError(fmt::format("{} is placed on {}, but only the system descriptor {} may have it.",
                                ComponentName(config->Type()), name, AllowedKindsText(allowed)));
        }
    }
}

const TypeInfo& SystemDescriptorPlacementCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SystemDescriptorPlacementCheck>("SystemDescriptorPlacementCheck")
                                      .Interface<RulesLintCheck>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
