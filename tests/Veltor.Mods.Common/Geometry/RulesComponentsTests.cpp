// The small rules components that a playable package needs on every unit
// and building: a hit shape, target types, the participant keeper, and the
// world's factions, as a rules author writes them.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Targeting/Targetable.h"
#include "Veltor.Mods.Common/Geometry/HitShapeComponent.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RulesComponentsTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Parses rules text into descriptors with the mod's real component types. The registry must be
// filled before Load() can resolve component names through the creator. Members are destroyed in
// reverse order, so the creator goes before the manifest and registry it was built from, and the
// parsed entries go first of all.
struct RulesText {
    RulesText() {
        Common::RegisterTypes(registry);
        manifest = std::make_unique<ContentManifest>(
            "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator = std::make_unique<ObjectCreator>(*manifest, registry);
    }
    std::shared_ptr<EntityDescriptor> Load(std::string_view text) {
        // The parsed tree is stored in the fixture, so it stays alive after Load() returns. Only
        // the first top-level node is used, and its own name is dropped: every descriptor is
        // called "kind", whether the text says Hall or Post.
        entries.push_back(ParseTextString(text, "rules/test.yaml", true));
        return EntityDescriptor::FromNode(*creator, "kind", entries.back().front().Node());
    }
    TypeRegistry registry;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ObjectCreator> creator;
    std::vector<std::vector<TextEntry>> entries;
};

// The configuration of a loaded descriptor, kept alive with it.
template <class T>
std::shared_ptr<ComponentConfig> Shared(const std::shared_ptr<EntityDescriptor>& descriptor) {
    // This is the aliasing constructor: the pointer aims at the configuration but shares ownership
    // of the whole descriptor. An owning pointer to the configuration itself would delete an
    // object that the descriptor already owns.
    return std::shared_ptr<ComponentConfig>(descriptor, &descriptor->GetConfig<T>());
}

constexpr std::string_view Building = "Hall:\n"
                                      "    HitShapeComponent:\n"
                                      "        Type: Rectangle\n"
                                      "            TopLeft: -1024,-512\n"
                                      "            BottomRight: 1024,512\n"
                                      "        Offset: 512,0,0\n"
                                      "        ArmourTypes: Plating\n"
                                      "    Targetable:\n"
                                      "        TargetTypes: Ground, Structure\n"
                                      "    KeepsParticipant:\n";

TEST(RulesComponents, AHitShapeStandsAtTheCentrePlusItsOffsetAndCoversItsArmour) {
    RulesText text;
    auto hall = text.Load(Building);
    const auto& config = hall->GetConfig<HitShapeComponentConfig>();
    // The Type value picks the class of the shape, and the lines indented below it fill that
    // shape's own fields.
    ASSERT_NE(dynamic_cast<const HitShapeRectangle*>(config.DeclaredShape()), nullptr);
    // The configuration is also found by its interface, which is how code that knows nothing of
    // this component can ask for a hit shape.
    EXPECT_TRUE(hall->HasConfig<HitShapeConfig>());

    RulesWorld w;
    w.AddDescriptor("hall",
                    {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(3072, 3072, 0)); }),
                     Shared<HitShapeComponentConfig>(hall)});
    w.Start();
    SimEntity* e = w.Described("hall", w.viewer);
    const HitShapeHolder& shape = e->Get<HitShapeComponent>();
    // The rectangle reaches from 2560 to 4608 across: 512 further east than
    // it would round the centre. Points inside it are at distance 0.
    struct Case {
        // The centre is 3072 + 512 = 3584 across and 3072 down, so the rectangle spans 2560 to
        // 4608 by 2560 to 3584. 5120 is 512 past the east edge, 1536 is 1024 short of the west
        // edge, and 4096 is 512 past the lower one. The point at 4608 shows that the edge itself
        // counts as inside.
        int32_t x, y, distance;
    } cases[] = {{3072, 3072, 0}, {4608, 3072, 0}, {5120, 3072, 512}, {1536, 3072, 1024}, {3584, 4096, 512}};
    for (const Case& c : cases)
        EXPECT_EQ(shape.DistanceFromEdge(*e, Int3Position(c.x, c.y, 0)), c.distance) << c.x << "," << c.y;
    EXPECT_TRUE(shape.CoversArmourType("Plating"));
    EXPECT_FALSE(shape.CoversArmourType("Hide"));
    EXPECT_FALSE(shape.IsHitShapeDisabled());
}

TEST(RulesComponents, AHitShapeWithoutATypeIsTheDefaultCircleAndAnUnknownTypeIsARulesError) {
    RulesText text;
    auto plain = text.Load("Post:\n    HitShapeComponent:\n");
    const HitShape* shape = plain->GetConfig<HitShapeComponentConfig>().DeclaredShape();
    ASSERT_NE(shape, nullptr);
    // With no Type given there is still a shape, so callers of DeclaredShape() get a circle of
    // radius 426 here and not null.
    EXPECT_EQ(shape->OuterRadius(), 426);
    EXPECT_TRUE(plain->GetConfig<HitShapeComponentConfig>().ArmourTypes.empty());
    // The bad name is reported while the text is loaded, before any entity could be created with
    // it.
    EXPECT_THROW(text.Load("Post:\n    HitShapeComponent:\n        Type: Cloud\n"), ContentError);
}

TEST(RulesComponents, WeaponsTargetWhatTheTargetableComponentNames) {
    RulesText text;
    auto hall = text.Load(Building);
    RulesWorld w;
    w.AddDescriptor("hall",
                    {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(3072, 3072, 0)); }),
                     Shared<TargetableConfig>(hall)});
    // The rock has a position but no Targetable, which makes it the counterexample for the weapon
    // check below.
    w.AddDescriptor("rock",
                    {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2048, 2048, 0)); })});
    w.Start();
    SimEntity* target = w.Described("hall", w.viewer);
    SimEntity* rock = w.Described("rock", nullptr);
    // The comma-separated text has become a set of two names, with the space after the comma
    // removed.
    EXPECT_EQ(target->CollectFromEnabledComponents(), TargetTypeSet({"Ground", "Structure"}));
    EXPECT_TRUE(target->IsTargetableBy(w.enemy));
    WeaponDefinition weapon; // valid against ground targets
    // One shared type is enough: the hall is both Ground and Structure, and the weapon's default
    // asks for ground. The rock offers no types at all, so nothing can match.
    EXPECT_TRUE(weapon.IsValidTarget(CommandTarget::Entity(target->shared_from_this()), w.World(), nullptr));
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::Entity(rock->shared_from_this()), w.World(), nullptr));
}

TEST(RulesComponents, AParticipantWithoutKeptEntitiesHasRunOut) {
    RulesText text;
    auto hall = text.Load(Building);
    auto alternative = text.Load("Flag:\n    KeepsParticipant:\n        CountsForAlternative: true\n");
    RulesWorld w;
    w.AddDescriptor("hall", {Shared<KeepsParticipantConfig>(hall)});
    // Two kinds are needed because the second argument of HasNoQualifyingEntities chooses the
    // rule: the hall leaves CountsForAlternative at its default, and the flag sets it.
    w.AddDescriptor("flag", {Shared<KeepsParticipantConfig>(alternative)});
    w.Start();
    // A participant who has not owned anything yet already reads as having run out.
    EXPECT_TRUE(HasNoQualifyingEntities(*w.viewer, false));
    TypeIndexedSet none;
    auto kept = w.World().CreateEntityInWorld("hall", none);
    // The entity is created without an owner in its init values, and counts for the viewer once
    // the owner is set.
    kept->SetOwner(w.viewer);
    EXPECT_FALSE(HasNoQualifyingEntities(*w.viewer, false));
    // A kept entity helps its owner alone, so the ally still has none.
    EXPECT_TRUE(HasNoQualifyingEntities(*w.ally, false));
    // Only the flag counts under the alternative rules.
    EXPECT_TRUE(HasNoQualifyingEntities(*w.viewer, true));
    auto flag = w.World().CreateEntityInWorld("flag", none);
    flag->SetOwner(w.viewer);
    EXPECT_FALSE(HasNoQualifyingEntities(*w.viewer, true));
    w.World().RemoveEntity(*kept);
    w.World().RemoveEntity(*flag);
    // Removal from the world is enough to stop counting. Neither entity was killed or given
    // another owner first.
    EXPECT_TRUE(HasNoQualifyingEntities(*w.viewer, false));
}

TEST(RulesComponents, FactionsKeepTheirNamesChoicesAndOrder) {
    RulesText text;
    // The suffix after @ lets one node carry several Faction components, which would otherwise
    // share a key. The names that matter to the game come from InternalName, as the third entry
    // shows with "any" against "Random".
    auto world = text.Load("World:\n"
                           "    Faction@north:\n"
                           "        Name: Northern Guard\n"
                           "        InternalName: north\n"
                           "    Faction@hidden:\n"
                           "        Name: Hidden\n"
                           "        InternalName: hidden\n"
                           "        Selectable: false\n"
                           "    Faction@any:\n"
                           "        Name: Any\n"
                           "        InternalName: Random\n"
                           "        RandomFactions: north, hidden\n");
    std::vector<FactionInfo> factions;
    // The checks below go by index, so they also require that the configurations come back in the
    // order they were written.
    for (const FactionSource* f : world->ConfigsOfType<FactionSource>()) factions.push_back(f->Faction());
    ASSERT_EQ(factions.size(), 3u);
    EXPECT_EQ(factions[0].Name, "Northern Guard");
    EXPECT_EQ(factions[0].InternalName, "north");
    // The first entry leaves out Selectable and RandomFactions, so these two lines fix their
    // defaults: selectable, with no list to draw from.
    EXPECT_TRUE(factions[0].Selectable);
    EXPECT_TRUE(factions[0].RandomFactions.empty());
    EXPECT_FALSE(factions[1].Selectable);
    EXPECT_EQ(factions[2].RandomFactions, (std::vector<std::string>{"north", "hidden"}));
}

} // namespace RulesComponentsTests
} // namespace Veltor::Common
