/*
 * Supplies the rule data behind span sections: it lists the configured templates with their health
 * percentages, matches neighbour types, resolves the demolition weapon once the rules are loaded,
 * and creates sections that keep pointing back to it.
 */
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanWeapons.h"

#include <algorithm>

namespace Veltor::Common {

// Lists the templates from healthy to destroyed and leaves out ids of 0, which stand for none. An
// id used in two fields is listed twice.
std::vector<SpanTemplateEntry> SpanSectionConfig::TemplateEntries() const {
    std::vector<SpanTemplateEntry> entries;
    const auto add = [&entries](uint16_t id, int32_t percent) {
        if (id != 0) entries.push_back({id, 0, percent});
    };
    add(Template, 100);
    // 49 is the highest whole percentage at which ChooseTemplate takes the damaged template, as it
    // tests for less than 50: 196 of 400 points is damaged, 200 is not. Change the two together.
    add(DamagedTemplate, 49);
    add(DestroyedTemplate, 0);
    add(DestroyedFirstTemplate, 0);
    add(DestroyedSecondTemplate, 0);
    add(DestroyedBothTemplate, 0);
    return entries;
}

// The match is exact. With an empty list no neighbour ever counts as dead, so a section is down
// only through its own health.
bool SpanSectionConfig::IsNeighbourType(const std::string& typeName) const {
    return std::find(NeighbourTypes.begin(), NeighbourTypes.end(), typeName) != NeighbourTypes.end();
}

// Turns the configured name into the weapon that sections fire when demolished. Until this has
// run, DemolishWeapon is whatever the configuration was made with, so it belongs before any
// demolition.
void SpanSectionConfig::ResolveWeapon(const WeaponTable& weapons) {
    DemolishWeapon = ResolveSpanWeapon(weapons, DemolishWeaponName, "span section");
}

void SpanSectionConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) { ResolveWeapon(rules.Weapons()); }

std::unique_ptr<Object> SpanSectionConfig::Create(EntityInitContext&) const {
    // The section keeps this pointer without owning it, so the configuration must live as long as
    // the sections it creates.
    return std::make_unique<SpanSection>(this);
}

const TypeInfo& SpanSectionConfig::StaticType() {
    // The field names are looked up as text, so renaming a member here changes the name it is
    // known by. DemolishWeapon is not listed because it is derived from DemolishWeaponName.
    static const TypeInfo& info = TypeInfo::Describe<SpanSectionConfig>("SpanSectionConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("NeighbourTypes", &SpanSectionConfig::NeighbourTypes)
                                      .Field("FirstNeighbourOffset", &SpanSectionConfig::FirstNeighbourOffset)
                                      .Field("SecondNeighbourOffset", &SpanSectionConfig::SecondNeighbourOffset)
                                      .Field("DemolishWeaponName", &SpanSectionConfig::DemolishWeaponName)
                                      .Field("DemolishDamageKinds", &SpanSectionConfig::DemolishDamageKinds)
                                      .Field("UsesNeighbourTemplates", &SpanSectionConfig::UsesNeighbourTemplates)
                                      .Field("ChainDelay", &SpanSectionConfig::ChainDelay)
                                      .Field("Template", &SpanSectionConfig::Template)
                                      .Field("DamagedTemplate", &SpanSectionConfig::DamagedTemplate)
                                      .Field("DestroyedTemplate", &SpanSectionConfig::DestroyedTemplate)
                                      .Field("DestroyedFirstTemplate", &SpanSectionConfig::DestroyedFirstTemplate)
                                      .Field("DestroyedSecondTemplate", &SpanSectionConfig::DestroyedSecondTemplate)
                                      .Field("DestroyedBothTemplate", &SpanSectionConfig::DestroyedBothTemplate)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
