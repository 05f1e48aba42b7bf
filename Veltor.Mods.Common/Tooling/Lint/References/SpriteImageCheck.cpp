/*
 * Collects the faction names from the world descriptor, then resolves the image of each
 * descriptor's first sprite body once without a faction and once per faction, reporting names the
 * sequence cache does not define. Run only forwards to Check and drops the warning callback, so
 * the outcome is errors alone.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/SpriteImageCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

void SpriteImageCheck::Run(const Report& onError, const Report&, const ContentContext&, const RuleSet& rules,
                           const SequenceCache& sequences) {
    Check(onError, rules, sequences);
}

void SpriteImageCheck::Check(const Report& onError, const RuleSet& rules, const SequenceCache& sequences) {
    // Without a "world" descriptor this stays empty, and only the image resolved with no faction
    // is checked.
    std::vector<std::string> factions;
    if (const EntityDescriptor* world = rules.Descriptors().TryGetValue("world"))
        for (const FactionConfig* faction : world->ConfigsOfType<FactionConfig>())
            factions.push_back(faction->InternalName);
    // Fetched once for the whole run. Lookups use lower-cased text, so a match needs these names
    // in lower case too.
    const std::vector<std::string> defined = sequences.ImageNames();

    for (const auto& entry : rules.Descriptors()) {
        // A named reference, not the structured binding: the check below
        // captures it.
        const auto& descriptor = entry.second;
        const std::vector<SpriteBodyConfig*>& bodies = descriptor->ConfigsOfType<SpriteBodyConfig>();
        if (bodies.empty()) continue;
        // Fresh for each descriptor: if two factions both resolve to "Tank", one line for 'tank'
        // is reported, but another descriptor with the same image gets its own line.
        std::vector<std::string> reported;
        auto check = [&](const std::string& resolved) {
            const std::string image = AsciiLowerCase(resolved);
            if (std::find(defined.begin(), defined.end(), image) != defined.end()) return;
            if (std::find(reported.begin(), reported.end(), image) != reported.end()) return;
            reported.push_back(image);
            onError(fmt::format("{}.SpriteBody.Image: the image '{}' has no sequence definitions.", descriptor->Name(),
                                image));
        };
        // Only the front body counts; the empty check above makes front() valid.
        check(SpriteBodyConfig::ResolveKeyedOverride(*bodies.front(), descriptor.get(), {}));
        for (const std::string& faction : factions)
            check(SpriteBodyConfig::ResolveKeyedOverride(*bodies.front(), descriptor.get(), faction));
    }
}

const TypeInfo& SpriteImageCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpriteImageCheck>("SpriteImageCheck").Interface<SequenceLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
