/*
 * Checks the fixed table of rule slots and the registry groups built from it. The first test reads
 * the slots alone; the second registers a few classes under slot names, builds the table through
 * an ObjectCreator and looks the rules up by tag. Slots whose class the creator cannot make as a
 * rule are left out, so the short lists expected here follow from what RegisterFixtureTypes adds.
 * The last part fills the process-wide registry, which has to be emptied before and after.
 */
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"

#include "../Tooling/UtilityTestContent.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MigrationPathTableTests {

// Stand-ins under the names of three slots' classes.
template <int N>
class SlotRule final : public MigrationRule {
public:
    // Indexed by N, so each instantiation is a separate C++ type registered under its own slot
    // name.
    static constexpr std::array<const char*, 3> Names = {"AddCompanionEntryRule", "RemovedEntryNoticeRule",
                                                         "PropertyToModePairRule"};
    std::string Name() const override { return Names[N]; }
    std::string Description() const override { return "A stand-in."; }
    static const TypeInfo& StaticType() {
        // The description is made once, on first use. The word template is needed because the type
        // of the Describe call depends on N.
        static const TypeInfo& info = TypeInfo::Describe<SlotRule>(Names[N]).template Base<MigrationRule>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A class under a slot's name that is no rule stays out.
class NotARule final : public Object {
public:
    static const TypeInfo& StaticType() {
        // Creatable, but without MigrationRule as a base: the name alone must not be enough to get
        // a class into a group.
        static const TypeInfo& info = TypeInfo::Describe<NotARule>("RescaleOffsetsRule").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterFixtureTypes(TypeRegistry& registry) {
    registry.Add<SlotRule<0>>();
    registry.Add<SlotRule<1>>();
    registry.Add<SlotRule<2>>();
    registry.Add<NotARule>();
}

TEST(MigrationPathTable, EverySlotNamesItsOwnClassAndTheKindsAddUp) {
    // Shared by the three paths, so a class name used twice fails the test even when the two slots
    // lie in different paths.
    std::set<std::string_view> classes;
    int fieldLess = 0;
    int lists = 0;
    for (std::size_t path = 0; path < 3; ++path) {
        EXPECT_EQ(MigrationPathTable::Slots(path).size(),
                  static_cast<std::size_t>(MigrationPathTable::PathSizes[path]));
        for (const MigrationPathTable::Slot& slot : MigrationPathTable::Slots(path)) {
            EXPECT_TRUE(classes.insert(slot.ClassName).second) << slot.ClassName;
            // The comparison adds 1 or 0.
            fieldLess += slot.Kind == MigrationPathTable::SlotKind::FieldLess;
            lists += slot.Kind == MigrationPathTable::SlotKind::List;
        }
    }
    // Of the 48 slots, 31 + 6 = 37 are of the two counted kinds, which leaves 11 of other kinds.
    // Adding or dropping a slot means changing these totals.
    EXPECT_EQ(classes.size(), 48u);
    EXPECT_EQ(fieldLess, 31);
    EXPECT_EQ(lists, 6);
    EXPECT_EQ(MigrationPathTable::Slots(0)[0].ClassName, "AddCompanionEntryRule");
}

TEST(MigrationPathTable, SlotsOfRulesThatHaveNotLandedStayOut) {
    TypeRegistry types;
    // The types must be registered before the content is made, since its creator works from them.
    types.AddModule(TypeRegistry::EngineModuleName, &RegisterFixtureTypes);
    Veltor::Testing::UtilityTestContent content(types);
    const ObjectCreator& creator = *content.Creator();

    const MigrationRuleRegistry registry(MigrationPathTable::Build(creator));
    // All three groups are there, even the one that ends up with no rules of its own.
    EXPECT_EQ(registry.GroupNames(),
              (std::vector<std::optional<std::string>>{std::string(MigrationPathTable::FirstTag),
                                                       std::string(MigrationPathTable::SecondTag),
                                                       std::string(MigrationPathTable::ThirdTag)}));
    struct Case {
        std::string_view tag;
        bool chain;
        std::vector<std::string> rules;
    };
    // With the chain, a tag's rules are followed by those of the paths after it. The second group
    // is empty here, but it still leads on to the third, so asking for it gives the third's rule.
    const Case cases[] = {
        {MigrationPathTable::FirstTag,
         true,
         {"AddCompanionEntryRule", "RemovedEntryNoticeRule", "PropertyToModePairRule"}},
        {MigrationPathTable::FirstTag, false, {"AddCompanionEntryRule", "RemovedEntryNoticeRule"}},
        {MigrationPathTable::SecondTag, true, {"PropertyToModePairRule"}},
        {MigrationPathTable::ThirdTag, false, {"PropertyToModePairRule"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto found = registry.FindByName(&creator, std::string(c.tag), c.chain);
        // Stops the test here if the tag is unknown, since the loop below reads the result.
        ASSERT_TRUE(found.has_value());
        std::vector<std::string> names;
        for (const auto& rule : *found) names.push_back(rule->Name());
        EXPECT_EQ(names, c.rules);
    }
    // The table's objects are the ones every run of a tag shares.
    EXPECT_EQ(registry.FindByName(&creator, std::string(MigrationPathTable::ThirdTag), false)->front(),
              registry.FindByName(&creator, std::string(MigrationPathTable::SecondTag), true)->front());

    // Filled once for the process (which other tests may have done). This
    // test's creator makes only some rules: the table is emptied again for
    // the tests after it, which fill it with their own.
    struct EmptiedAround {
        EmptiedAround() { MigrationPathTable::ResetSharedForTesting(); }
        // Runs however the test body is left, so a failure does not leave this short table behind.
        ~EmptiedAround() { MigrationPathTable::ResetSharedForTesting(); }
    } emptiedAround;
    EXPECT_TRUE(MigrationPathTable::FillShared(creator));
    // A second fill reports false; the count below shows that it did not add the groups again.
    EXPECT_FALSE(MigrationPathTable::FillShared(creator));
    EXPECT_EQ(MigrationRuleRegistry::Shared().Groups().size(), 3u);
}

} // namespace MigrationPathTableTests
} // namespace Veltor::Common
