#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"

namespace Veltor::Yarv2 {

ScenarioDefinition::ScenarioDefinition(std::string name, std::string p, std::string q, std::string r, std::string s,
                                       std::string t, std::string u, std::pair<int32_t, int32_t> settings)
    : name_(std::move(name)), primaryParts_{ScenarioPart(std::string(ScenarioPart::PlainKind), p, 0),
                                            ScenarioPart(std::string(ScenarioPart::ExpectingKind), q, 0,
                                                         {std::move(u)}),
                                            ScenarioPart(std::string(ScenarioPart::PlainKind), r, 1),
                                            ScenarioPart(std::string(ScenarioPart::PlainKind), std::move(s), 3)},
      alternateParts_{
          ScenarioPart(std::string(ScenarioPart::PlainKind), std::move(p), 0),
          ScenarioPart(std::string(ScenarioPart::ExpectingKind), std::move(q), 0),
          ScenarioPart(std::string(ScenarioPart::PlainKind), std::move(r), 1),
          ScenarioPart(std::string(ScenarioPart::ExpectingKind), std::move(t), 1, {std::string(AlternateSound)})},
      firstSetting_(settings.first), secondSetting_(settings.second) {}

} // namespace Veltor::Yarv2
