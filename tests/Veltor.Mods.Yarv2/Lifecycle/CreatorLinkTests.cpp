/*
 * Checks that an entity remembers its creator, hands it on to its replacement and makes it part of
 * the synchronisation hash. Drones registers a "drone" with a CreatorLink and makes entities
 * either from a creator reference or from a ready set of inits. The reference is resolved at the
 * end of a frame, so the tests tick the world once before they rely on Creator(). One test leaves
 * the link aside and walks replacement chains with LatestReplacement.
 */
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLink.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLinkConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ReplacementChain.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace CreatorLinkTests {

using Common::Testing::MadeBy;
using Common::Testing::RulesWorld;

// "drone"s that know their creator.
struct Drones {
    Drones() {
        // The descriptor must be registered before Start; the maker can be placed only afterwards,
        // once there is a world to hold it.
        w.AddDescriptor("drone", {std::make_shared<MadeBy>([] {
                                      return std::make_unique<Common::Testing::Spot>(Int3Position(2560, 2560, 0));
                                  }),
                                  std::make_shared<CreatorLinkConfig>()});
        w.Start();
        maker = w.Unit(w.viewer, Int3Position(1024, 1024, 0));
    }
    // A null creator leaves the inits empty. Passing nullptr selects this overload, as it cannot
    // bind to the TypeIndexedSet reference of the other.
    SimEntity& Drone(std::shared_ptr<Common::ParentEntityInit> creator) {
        TypeIndexedSet inits;
        if (creator != nullptr) inits.Add(std::move(creator));
        return Drone(inits);
    }
    SimEntity& Drone(TypeIndexedSet& inits) { return *w.File(w.World().CreateEntity(true, "drone", inits), w.viewer); }

    RulesWorld w;
    SimEntity* maker = nullptr;
};

TEST(CreatorLink, TheCreatorIsKnownFromTheFirstFrameEndWhenTheReferenceResolves) {
    struct Case {
        const char* name;
        int kind; // 0: no init, 1: the maker, 2: an ID nobody has
        bool known;
    };
    const Case cases[] = {{"no init", 0, false}, {"the maker", 1, true}, {"an unknown ID", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drones d;
        std::shared_ptr<Common::ParentEntityInit> init;
        if (c.kind == 1) init = std::make_shared<Common::ParentEntityInit>(*d.maker);
        // An ID that no entity has must end as no creator after the tick, the same as a missing
        // init.
        if (c.kind == 2) init = std::make_shared<Common::ParentEntityInit>(uint32_t{99999});
        SimEntity& drone = d.Drone(init);
        EXPECT_EQ(drone.Get<CreatorLink>().Creator(), nullptr) << "nothing before the frame ends";
        d.w.World().Tick();
        EXPECT_EQ(drone.Get<CreatorLink>().Creator(), c.known ? d.maker : nullptr);
    }
}

TEST(CreatorLink, AReplacementIsBuiltWithTheSameCreator) {
    Drones d;
    SimEntity& drone = d.Drone(std::make_shared<Common::ParentEntityInit>(*d.maker));
    d.w.World().Tick();
    // The set starts empty and is filled by the modifiers alone, so the successor can know the
    // maker only if the drone's link has passed it on.
    TypeIndexedSet inits;
    for (Common::ReplacementInitModifier& modifier : drone.All<Common::ReplacementInitModifier>())
        modifier.ModifyReplacementInits(drone, inits);
    SimEntity& successor = d.Drone(inits);
    d.w.World().Tick();
    EXPECT_EQ(successor.Get<CreatorLink>().Creator(), d.maker);

    TypeIndexedSet none;
    SimEntity& orphan = d.Drone(none);
    d.w.World().Tick();
    TypeIndexedSet handedOn;
    orphan.Get<CreatorLink>().AddCreatorInit(orphan, handedOn);
    EXPECT_FALSE(handedOn.Contains<Common::ParentEntityInit>()) << "no creator, nothing to hand on";
}

TEST(ReplacementChain, TheWalkEndsAtTheLatestReplacementAndOnACycle) {
    Drones d;
    SimEntity* a = d.w.Unit(d.w.viewer, Int3Position(1024, 1024, 0));
    SimEntity* b = d.w.Unit(d.w.viewer, Int3Position(1024, 1024, 0));
    SimEntity* c = d.w.Unit(d.w.viewer, Int3Position(1024, 1024, 0));
    EXPECT_EQ(LatestReplacement(nullptr), nullptr);
    EXPECT_EQ(LatestReplacement(a), a);
    // Builds the chain a, b, c. From a the walk passes b and stops at c, the one entity without a
    // replacement.
    a->SetReplacedBy(b->shared_from_this());
    b->SetReplacedBy(c->shared_from_this());
    EXPECT_EQ(LatestReplacement(a), c);
    c->SetReplacedBy(a->shared_from_this());
    SimEntity* end = LatestReplacement(a); // a loop: the walk gives up after its bound
    // Which member of the ring the walk stops on depends on its bound, so any of the three is
    // accepted; the point is that it returns.
    EXPECT_TRUE(end == a || end == b || end == c);
}

TEST(CreatorLinkSyncHash, DesyncIsDetected) {
    Drones first, second;
    SimEntity& a = first.Drone(nullptr);
    SimEntity& b = second.Drone(nullptr);
    first.w.World().Tick();
    second.w.World().Tick();
    ASSERT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash());
    (void)a;
    // The creator is set directly and no tick follows, so both worlds are still at the same frame
    // and the creator alone can make the hashes differ.
    b.Get<CreatorLink>().SetCreator(second.maker);
    EXPECT_NE(first.w.World().SyncHash(), second.w.World().SyncHash()) << "the hash misses the creator";
}

} // namespace CreatorLinkTests
} // namespace Veltor::Yarv2
