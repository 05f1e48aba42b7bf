/*
 * Turns a case's recorded sprites into one comparable text and checks it against the text kept for
 * a key. Key and Of use no state; Matches reads what Record stored, so a position case has to be
 * recorded before its twin is compared.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCaseFingerprints.h"

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCase.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Yarv2 {

std::string ScenarioCaseFingerprints::Key(const ScenarioCase& scenarioCase) {
    return scenarioCase.WeaponName() + KeySeparator + std::string(ScenarioCaseVariantName(scenarioCase.Variant()));
}

std::string ScenarioCaseFingerprints::Of(const std::vector<ImpactEvent>& primaryEvents) {
    std::vector<std::string> texts;
    texts.reserve(primaryEvents.size());
    for (const ImpactEvent& event : primaryEvents)
        texts.push_back(fmt::format("{}:{}:{}", event.KindText(), event.ValueText(), event.FrameOffset()));
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += ';';
        joined += text;
    }
    return joined;
}

// A key without a record does not match, not even an empty fingerprint.
bool ScenarioCaseFingerprints::Matches(const std::string& key, const std::string& fingerprint) const {
    const auto found = prints_.find(key);
    return found != prints_.end() && found->second == fingerprint;
}

} // namespace Veltor::Yarv2
