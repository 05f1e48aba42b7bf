#pragma once

// What each position case's detonation left, so that its entity twin (the
// same weapon and variant, run later) can be held to the same effects: a
// fingerprint is the case's recorded sprites as "image:sequence:tick"
// texts, sorted byte-wise and joined with ';', so the order in which the
// trace showed them does not matter.

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactEvent.h"

#include <map>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ScenarioCase;

class ScenarioCaseFingerprints {
public:
    static constexpr char KeySeparator = '|';

    // The weapon and the variant's name.
    static std::string Key(const ScenarioCase& scenarioCase);
    static std::string Of(const std::vector<ImpactEvent>& primaryEvents);

    // Sets or replaces the key's fingerprint.
    void Record(const std::string& key, std::string fingerprint) { prints_[key] = std::move(fingerprint); }
    // Whether the key was recorded with exactly this fingerprint.
    bool Matches(const std::string& key, const std::string& fingerprint) const;

    const std::map<std::string, std::string>& All() const noexcept { return prints_; }

private:
    std::map<std::string, std::string> prints_;
};

} // namespace Veltor::Yarv2
