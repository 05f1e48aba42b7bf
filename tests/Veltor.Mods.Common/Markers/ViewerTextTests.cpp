/*
 * Checks the texts an entity shows to a viewer, which depend on how that viewer relates to its
 * owner. The name test works on a configuration alone, passing relation codes to it. The line test
 * runs in a world where an entity can pretend to have another owner, and asks which participants
 * may see the line. Both need the translations loaded first, because the configurations hold
 * message keys rather than the displayed words.
 */
#include "Veltor.Mods.Common/Markers/ViewerLineComponent.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

#include "../Helpers/RulesWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ViewerTextTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Fills the shared Localization object, which outlasts a single test, so each user of these texts
// calls this itself instead of relying on test order.
void UseTranslations() {
    ::Veltor::Testing::MemoryFileSystem files({{"viewer.ftl", "viewer-name-allied-prefix = Allied\n"
                                                              "viewer-name-enemy-prefix = Enemy\n"
                                                              "scout = Scout\n"
                                                              "vehicle = vehicle\n"
                                                              "stranger = Stranger\n"
                                                              "convoy = Supply convoy\n"}});
    const std::vector<std::string> list = {"viewer.ftl"};
    // The file system is local to this function, so the messages have to be read before Initialize
    // returns.
    Localization::Shared().Initialize("en", list, files);
}

// One bit for each relation, so they can be joined into a mask: 7 covers all three. Relation 0 has
// no bit and reads the own name under every mask tried below.
constexpr int32_t Enemy = 1, Neutral = 2, Ally = 4;

TEST(ViewerNameComponentTests, MaskedRelationsSeeTheKindNameAfterTheirPrefix) {
    UseTranslations();
    ViewerNameComponentConfig config;
    config.Name = "scout";
    config.KindName = "vehicle";
    EXPECT_TRUE(config.DisplayFlag());

    struct Case {
        int32_t mask;
        bool usePrefixes;
        std::string neutralPrefix, kindName;
        std::vector<std::string> expected; // for 0, enemy, neutral, ally
    };
    // Relations in the mask see the kind name, the others "Scout". With Enemy | Neutral, which is
    // 3, an enemy reads "Enemy vehicle" while an ally still reads "Scout". Turning prefixes off
    // removes only the prefix: under mask 7 an ally then reads "vehicle" instead of "Allied
    // vehicle".
    const std::vector<Case> cases = {
        {0, true, "", "vehicle", {"Scout", "Scout", "Scout", "Scout"}},
        {Enemy, true, "", "vehicle", {"Scout", "Enemy vehicle", "Scout", "Scout"}},
        {Enemy | Neutral, true, "", "vehicle", {"Scout", "Enemy vehicle", "vehicle", "Scout"}},
        {7, true, "stranger", "vehicle", {"Scout", "Enemy vehicle", "Stranger vehicle", "Allied vehicle"}},
        {7, false, "stranger", "vehicle", {"Scout", "vehicle", "vehicle", "vehicle"}},
        {Enemy, true, "", "", {"Scout", "Enemy Unknown", "Scout", "Scout"}},
    };
    for (const Case& c : cases) {
        // One configuration serves all the cases, so every field that a case varies is set again
        // here.
        config.KindNameRelations = c.mask;
        config.UsePrefixes = c.usePrefixes;
        config.NeutralPrefix = c.neutralPrefix;
        config.KindName = c.kindName;
        const int32_t relations[] = {0, Enemy, Neutral, Ally};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(config.TextFor(relations[i]), c.expected[i]) << "mask " << c.mask << " relation " << relations[i];
    }
    // A code with bits outside the mask reads the own name.
    config.KindNameRelations = Enemy;
    // The code is 1 | 2 = 3 and shares bit 1 with the mask, so sharing a bit is not enough to get
    // the kind name.
    EXPECT_EQ(config.TextFor(Enemy | Neutral), "Scout");
}

// Makes its entity look like the viewer's while active.
class Disguise final : public Object, public OwnerOverride {
public:
    bool IsActive() const override { return active; }
    // Not owned here, and null until a test sets it.
    ParticipantObject* ApparentOwner() const override { return as; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Disguise>("ViewerTextDisguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool active = false;
    ParticipantObject* as = nullptr;
};

// Offers two kinds of entity: "truck" with a name, a line and a disguise, and "ghost" with only a
// disabled line. The tests keep the configurations at hand so that they can change them while the
// world runs.
struct ViewerWorld : RulesWorld {
    ViewerWorld() {
        UseTranslations();
        line->Text = "convoy";
        // The same text as the visible line, so that only the condition sets the two apart.
        hidden->Text = "convoy";
        hidden->Condition = std::make_shared<FlagExpression>("never");
        hidden->EvaluateDefaultCondition();
        // Both descriptors share this configuration, but the factory makes a separate Spot each
        // time it is called.
        auto spot = std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2048, 2048, 0)); });
        auto disguise = std::make_shared<MadeBy>([] { return std::make_unique<Disguise>(); });
        AddDescriptor("truck", {spot, disguise, name, line});
        AddDescriptor("ghost", {spot, hidden});
        Start();
    }
    // Passing null for the owner leaves the owner init out altogether. The raw pointer returned
    // stays usable because kept holds a share of the entity.
    SimEntity* Make(const std::string& kind, ParticipantObject* owner) {
        TypeIndexedSet inits;
        if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
        auto made = World().CreateEntityInWorld(kind, inits);
        kept.push_back(made);
        return made.get();
    }
    // These initializers run before the constructor body, which already fills and registers the
    // configurations.
    std::shared_ptr<ViewerNameComponentConfig> name = std::make_shared<ViewerNameComponentConfig>();
    std::shared_ptr<ViewerLineComponentConfig> line = std::make_shared<ViewerLineComponentConfig>();
    std::shared_ptr<ViewerLineComponentConfig> hidden = std::make_shared<ViewerLineComponentConfig>();
};

TEST(ViewerLineComponentTests, TheLineShowsToTheMaskedRelationsOfTheApparentOwner) {
    ViewerWorld w;
    SimEntity* truck = w.Make("truck", w.viewer);
    const ViewerLineComponent& text = truck->Get<ViewerLineComponent>();
    const ViewerNameComponent& named = truck->Get<ViewerNameComponent>();
    EXPECT_EQ(text.Text(), "Supply convoy");
    // The component must point back to the shared configuration and to its own entity, so
    // addresses are compared.
    EXPECT_EQ(&named.Info(), w.name.get());
    EXPECT_EQ(&named.Entity(), truck);

    // The default mask shows the line to everyone, nobody included.
    for (ParticipantObject* p : {w.viewer, w.ally, w.enemy}) EXPECT_TRUE(text.IsVisibleTo(p)) << p->InternalName();
    EXPECT_FALSE(text.IsVisibleTo(nullptr));

    // With the enemy's look, the stance is the enemy's.
    Disguise& disguise = truck->Get<Disguise>();
    // The apparent owner is set before the disguise is switched on, so it is never active with a
    // null owner.
    disguise.as = w.enemy;
    disguise.active = true;
    // Both components must follow the disguise at once, without the entity being made again or the
    // world advancing.
    EXPECT_EQ(text.Owner(), w.enemy);
    EXPECT_EQ(named.Owner(), w.enemy);
    w.line->VisibleRelations = Ally; // the configuration is read at each call
    // The truck now passes as the enemy's, so the enemy counts as allied to it and sees the line,
    // while its real owner, the viewer, does not.
    EXPECT_TRUE(text.IsVisibleTo(w.enemy));
    EXPECT_FALSE(text.IsVisibleTo(w.viewer));
    // Switching the disguise off is enough to bring the real owner back. The mask is still Ally,
    // so the answers turn round: the ally sees the line and the enemy does not.
    disguise.active = false;
    EXPECT_EQ(text.Owner(), w.viewer);
    EXPECT_TRUE(text.IsVisibleTo(w.ally));
    EXPECT_FALSE(text.IsVisibleTo(w.enemy));

    SimEntity* ownerless = w.Make("truck", nullptr);
    // Without an owner there is no allied relation to match the mask, which is still Ally because
    // both trucks share one line configuration.
    EXPECT_FALSE(ownerless->Get<ViewerLineComponent>().IsVisibleTo(w.viewer));
    SimEntity* ghost = w.Make("ghost", w.viewer);
    // This line keeps the default mask, which let the viewer see the truck's line earlier, so it
    // is the disabled condition that hides it.
    EXPECT_FALSE(ghost->Get<ViewerLineComponent>().IsVisibleTo(w.viewer));
}

} // namespace ViewerTextTests
} // namespace Veltor::Common
