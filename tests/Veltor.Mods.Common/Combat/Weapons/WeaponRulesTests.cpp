/*
 * Checks that building a rule set links weapon mounts and cluster warheads to the weapon
 * definitions they name, and throws when a name has no match. An indented text is parsed into a
 * weapon table keyed by lower-case name, a mount config is wrapped in a descriptor table with a
 * single entity, and both go to RuleSet::Create. That call writes the links into the mount and the
 * warhead themselves, so the first test keeps its own pointers to them and reads the results
 * afterwards.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Warheads/ClusterImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {
namespace WeaponRulesTests {

// The warhead spells its weapon SHRAPNEL while the entry is Shrapnel, so the text resolves only if
// the case of names is ignored.
constexpr std::string_view Weapons = "Cannon:\n"
                                     "\tRange: 6c0\n"
                                     "\tBurst: 3\n"
                                     "\tBurstDelays: 5, 8\n"
                                     "\tStartBurstReport: cannon-start\n"
                                     "\tAfterFireSound: cannon-done\n"
                                     "\tAfterFireSoundDelay: 4\n"
                                     "\tProjectile: InstantImpact\n"
                                     "\tWarhead@burst: Cluster\n"
                                     "\t\tWeapon: SHRAPNEL\n"
                                     "Shrapnel:\n"
                                     "\tRange: 2c0\n";

// The weapons of the text as the rule set's maker builds them.
std::shared_ptr<const RuleSet::WeaponTable> Table(const TypeRegistry& types, std::string_view text) {
    RuleSetMakers makers = WithWeapons({}, types);
    auto table = std::make_shared<RuleSet::WeaponTable>();
    // Keys are lowered on the way in, so the tests look up "cannon" and not "Cannon", and a name
    // held by a mount or warhead matches only once it is lowered too.
    for (const TextEntry& entry : ParseTextString(text, "weapons.yaml", true))
        table->Add(AsciiLowerCase(entry.Key().View()), makers.Weapons(entry));
    return table;
}

std::shared_ptr<const RuleSet> RulesWith(std::shared_ptr<const RuleSet::WeaponTable> weapons,
                                         std::shared_ptr<WeaponMountConfig> mount) {
    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    // The descriptor shares the caller's mount object, which is how the caller sees the definition
    // and range filled in by RuleSet::Create.
    descriptors->Add("tank", EntityDescriptor::FromConfigs("tank", {std::move(mount)}));
    auto none = std::make_shared<const RuleSet::Table>();
    return RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                           std::move(weapons));
}

TEST(WeaponRules, TheRulesResolveMountsAndClusterWarheadsAgainstTheirWeapons) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    std::shared_ptr<const RuleSet::WeaponTable> weapons = Table(types, Weapons);
    const WeaponDefinition& cannon = **weapons->Find("cannon");
    EXPECT_EQ(cannon.StartBurstReport, (std::vector<std::string>{"cannon-start"}));
    EXPECT_EQ(cannon.AfterFireSound, (std::vector<std::string>{"cannon-done"}));
    EXPECT_EQ(cannon.AfterFireSoundDelay, 4);

    auto mount = std::make_shared<WeaponMountConfig>();
    mount->WeaponName = "Cannon";
    std::shared_ptr<const RuleSet> rules = RulesWith(weapons, mount);
    EXPECT_EQ(&rules->Weapons(), weapons.get());
    EXPECT_EQ(mount->Definition.get(), &cannon);
    // 6c0 is six whole cells of 1024 units with no remainder: 6 * 1024 = 6144.
    EXPECT_EQ(mount->ModifiedRange, WorldLength(6144));
    const auto* cluster = dynamic_cast<const ClusterImpact*>(cannon.warheads.at(0).get());
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cluster->ResolvedWeapon(), weapons->Find("shrapnel")->get());
}

TEST(WeaponRules, AMissingWeaponStopsTheRules) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    auto mount = std::make_shared<WeaponMountConfig>();
    mount->WeaponName = "Cannon";
    EXPECT_THROW(RulesWith(Table(types, "Shrapnel:\n"), mount), ContentError);
    // A cluster warhead naming a weapon the rules lack.
    mount->WeaponName = "cannon";
    // The mount now finds its cannon, so the error has to come from the warhead. The text says
    // "Mine" but the message is searched for "mine", the lowered form used for the lookup.
    try {
        RulesWith(Table(types, "Cannon:\n\tWarhead@burst: Cluster\n\t\tWeapon: Mine\n"), mount);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("mine"), std::string::npos) << error.what();
    }
    // No weapon table at all is an empty one.
    EXPECT_THROW(RulesWith(nullptr, mount), ContentError);
}

} // namespace WeaponRulesTests
} // namespace Veltor::Common
