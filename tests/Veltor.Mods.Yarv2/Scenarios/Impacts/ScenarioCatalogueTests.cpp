/*
 * Pins down the fixed table of scenario definitions and the list of cases built from it. The
 * definitions come first: their order, lookup by name, the shape of their two part lists and the
 * texts they share. The last test then checks that the cases run through the same definition
 * objects in catalogue order. Several checks compare addresses, because callers get references to
 * shared objects and not copies.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsB.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioCatalogueTests {

TEST(ScenarioCatalogueTest, HoldsFourDefinitionsInOrder) {
    const std::vector<const ScenarioDefinition*> all = ScenarioCatalogue::All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->Name(), ScenarioCatalogue::GrenadeName);
    EXPECT_EQ(all[1]->Name(), ScenarioCatalogue::FlakName);
    EXPECT_EQ(all[2]->Name(), ScenarioCatalogue::MortarName);
    EXPECT_EQ(all[3]->Name(), ScenarioCatalogue::DepthChargeName);
    // Compares addresses: a lookup must return the very object that the full list points to.
    EXPECT_EQ(&ScenarioCatalogue::Lookup(ScenarioCatalogue::MortarName), all[2]);
    EXPECT_EQ(all[0]->FirstSetting(), 5);
    EXPECT_EQ(all[3]->SecondSetting(), 3);
}

// Lookup matches letter for letter, so "grenade" is unknown although "Grenade" exists.
TEST(ScenarioCatalogueTest, UnknownNamesAndOtherLetterCasesAreRefused) {
    for (const char* name : {"", "grenade", "GRENADE", "Nuke"}) {
        // Caught by hand instead of with EXPECT_THROW because the parameter name and text are
        // checked too. ADD_FAILURE lets the remaining names run.
        try {
            ScenarioCatalogue::Lookup(name);
            ADD_FAILURE() << name;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.ParamName(), "name");
            // The quotes make even the empty name visible, as ''.
            EXPECT_NE(error.Text().find(std::string("'") + name + "'"), std::string::npos) << error.what();
        }
    }
}

TEST(ScenarioCatalogueTest, PartListsFollowTheirFixedShape) {
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        struct Expected {
            std::string_view kind;
            int32_t offset;
            std::size_t texts;
        };
        // The expected sound sits on the second part at offset 0 here, but on the fourth part at
        // offset 1 in the alternate list. Trace checks that look for a sound at tick 0 or 1 depend
        // on this.
        const Expected primary[] = {{ScenarioPart::PlainKind, 0, 0},
                                    {ScenarioPart::ExpectingKind, 0, 1},
                                    {ScenarioPart::PlainKind, 1, 0},
                                    {ScenarioPart::PlainKind, 3, 0}};
        const Expected alternate[] = {{ScenarioPart::PlainKind, 0, 0},
                                      {ScenarioPart::ExpectingKind, 0, 0},
                                      {ScenarioPart::PlainKind, 1, 0},
                                      {ScenarioPart::ExpectingKind, 1, 1}};
        for (bool alt : {false, true}) {
            const ScenarioDefinition::Parts& parts = definition->PartsFor(alt);
            // PartsFor must hand out the stored list itself, so the addresses have to agree.
            EXPECT_EQ(&parts, alt ? &definition->AlternateParts() : &definition->PrimaryParts());
            for (std::size_t i = 0; i < 4; ++i) {
                const Expected& expected = alt ? alternate[i] : primary[i];
                EXPECT_EQ(parts[i].Kind(), expected.kind) << definition->Name() << i;
                EXPECT_EQ(parts[i].TickOffset(), expected.offset) << definition->Name() << i;
                EXPECT_EQ(parts[i].ExpectedTexts().size(), expected.texts) << definition->Name() << i;
            }
        }
        // The two lists share their first three values, and every alternate
        // list expects the same sound.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(definition->PrimaryParts()[i].Value(), definition->AlternateParts()[i].Value());
        EXPECT_EQ(definition->AlternateParts()[3].ExpectedTexts()[0], ScenarioDefinition::AlternateSound);
    }
}

TEST(ScenarioCatalogueTest, DefinitionsShareTheirTextsAsTheTableSays) {
    const std::vector<const ScenarioDefinition*> d = ScenarioCatalogue::All();
    // Indexes follow the catalogue order: 0 grenade, 1 flak, 2 mortar, 3 depth charge.
    auto value = [&](int def, bool alt, int part) { return d[def]->PartsFor(alt)[part].Value(); };
    // Part 1 is the one primary part that expects a text, so index 0 of its list exists for every
    // definition.
    auto sound = [&](int def) { return d[def]->PrimaryParts()[1].ExpectedTexts()[0]; };
    EXPECT_EQ(value(1, false, 0), value(2, false, 0));
    EXPECT_EQ(value(1, false, 2), value(2, false, 2));
    EXPECT_NE(value(0, false, 0), value(1, false, 0));
    EXPECT_NE(value(1, false, 1), value(2, false, 1));
    // Mortar and depth charge end with the same effects as flak in both lists; the grenade has
    // final effects of its own.
    for (int def : {2, 3}) {
        EXPECT_EQ(value(def, false, 3), value(1, false, 3));
        EXPECT_EQ(value(def, true, 3), value(1, true, 3));
    }
    EXPECT_NE(value(0, false, 3), value(1, false, 3));
    EXPECT_NE(value(0, true, 3), value(1, true, 3));
    // Flak alone differs, so two primary sounds serve the four definitions.
    EXPECT_EQ(sound(0), sound(2));
    EXPECT_EQ(sound(0), sound(3));
    EXPECT_NE(sound(0), sound(1));
}

TEST(ScenarioCatalogueTest, APartWithoutTextsHasAnEmptyList) {
    EXPECT_TRUE(ScenarioPart("a", "b", 0).ExpectedTexts().empty());
    // Parts without sounds share one list, which outlives any of them.
    const ScenarioPart first("a", "b", 0);
    // An empty list passed explicitly must lead to the same shared list as leaving the argument
    // out.
    const ScenarioPart second("c", "d", 1, {});
    EXPECT_EQ(&first.ExpectedTexts(), &second.ExpectedTexts());
    // The copy points to the same list, so a reference obtained from one part does not depend on
    // that part's lifetime.
    const ScenarioPart copy = first;
    EXPECT_EQ(&copy.ExpectedTexts(), &first.ExpectedTexts());
}

// Four definitions times two variants times two kinds of target give 16. The definition changes
// slowest and the target fastest: index 7 is definition 7 / 4 = 1, variant 7 % 4 = 3, which is
// water, and odd, so it targets an entity.
TEST(ScenarioCatalogueTest, SixteenCasesDefinitionMajorPositionFirst) {
    const std::vector<ScenarioCase> cases = ScenarioSettingsB::EnumerateCases();
    ASSERT_EQ(cases.size(), 16u);
    // A set drops duplicates, so 16 entries mean that no two cases share a name.
    std::set<std::string> names;
    for (const ScenarioCase& c : cases) names.insert(c.Name());
    EXPECT_EQ(names.size(), 16u);
    const ScenarioCaseVariant variants[] = {ScenarioCaseVariant::Ground, ScenarioCaseVariant::Ground,
                                            ScenarioCaseVariant::Water, ScenarioCaseVariant::Water};
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(cases[i].WeaponName(), ScenarioCatalogue::All()[i / 4]->Name()) << i;
        EXPECT_EQ(cases[i].Variant(), variants[i % 4]) << i;
        EXPECT_EQ(cases[i].TargetsEntity(), i % 2 == 1) << i;
        EXPECT_EQ(&cases[i].Definition(), ScenarioCatalogue::All()[i / 4]);
    }
    // Case names use a short form of the definition, "gren", whereas WeaponName keeps the full
    // catalogue name.
    EXPECT_EQ(cases[0].Name(), "gren-ground-position");
    EXPECT_EQ(cases[3].Name(), "gren-water-entity");
    EXPECT_EQ(cases[0].VariantText(), ScenarioCase::GroundText);
    EXPECT_EQ(cases[2].VariantText(), ScenarioCase::WaterText);
}

} // namespace ScenarioCatalogueTests
} // namespace Veltor::Yarv2
