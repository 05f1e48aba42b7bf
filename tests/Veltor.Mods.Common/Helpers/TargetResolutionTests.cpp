/*
 * Checks how a command target is turned into what one viewer may act on, and the helpers around it
 * for apparent relations, positions and blockers. The fixture starts a RulesWorld, and tests place
 * units in it whose visibility is a flag on their Spot. Remember() adds an image to the human
 * viewer's frozen layer, which lets a hidden unit still resolve to something. The viewer goes
 * through visibility and images, while the enemy participant is a bot and takes the entity itself.
 * Relations follow the masks set in RulesWorld::Start(): viewer and ally are friends, and the
 * enemy is hostile to both.
 */
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Cells/CellCentres.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace TargetResolutionTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Gives its entity an apparent owner next to the real one set by SetOwner(). With active false it
// still names that owner, which lets a test show that IsActive() is respected.
class Disguise : public Object, public OwnerOverride {
public:
    Disguise(ParticipantObject* as, bool active) : as_(as), active_(active) {}
    bool IsActive() const override { return active_; }
    ParticipantObject* ApparentOwner() const override { return as_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Disguise>("Disguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ParticipantObject* as_;
    bool active_;
};

// The interface sits on the configuration and not on the Spot it creates, so it is found through
// the entity's descriptor and not among its components. The Spot puts the entity in cell 2,2,
// because Described() adds no position of its own.
class Revealing final : public MadeBy, public RevealsOwnerOverrides {
public:
    Revealing() : MadeBy([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Revealing>("Revealing").Base<MadeBy>().Interface<RevealsOwnerOverrides>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Writes one line per call, the blocker's ID before the mover's, as in "a:5<-7". Instances share
// the test's log, so the order of the lines is the order of the calls across components and
// entities.
class Heard : public Object, public BlockingNotified {
public:
    explicit Heard(std::vector<std::string>& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnBlocking(SimEntity& blocking, SimEntity& moving) override {
        log_->push_back(name_ + ":" + std::to_string(blocking.ID()) + "<-" + std::to_string(moving.ID()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Heard>("Heard").Interface<BlockingNotified>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

class TargetResolutionTest : public ::testing::Test {
protected:
    TargetResolutionTest() {
        // Start() makes the lookup from the descriptor table, so the descriptor is added first.
        w_.AddDescriptor("seer", {std::make_shared<Revealing>()});
        w_.Start();
    }
    // The viewer's image of the unit, remembered while the cell was seen.
    std::shared_ptr<FrozenImage> Remember(SimEntity* unit, bool shown, bool valid) {
        // The address of this local is the key of the vision source. AddSource() and
        // RemoveSource() must be given the same one, and the source is gone again before the
        // variable is.
        int eye = 0;
        // The cell is fixed, so the unit has to stand in cell 2,2, as those from UnitAt22() do.
        const ProjectedMapCoord cells[] = {{2, 2}};
        w_.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{2, 2}});
        // The image is built between this call and RemoveSource(), while the viewer has vision of
        // the cell.
        w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
        auto image = std::make_shared<FrozenImage>(unit->shared_from_this(), nullptr, cells, *w_.viewer, false);
        w_.visibility->RemoveSource(&eye);
        image->SetShown(shown);
        // Set after construction so that the test decides the state: an image without an owner is
        // the one meant by valid being false.
        image->SetOwner(valid ? unit->Owner() : nullptr);
        w_.frozen->Add(image);
        return image;
    }
    // 2560 is two and a half cells of 1024, the middle of cell 2 on both axes.
    SimEntity* UnitAt22(ParticipantObject* owner) { return w_.Unit(owner, Int3Position(2560, 2560, 0)); }

    RulesWorld w_;
};

TEST_F(TargetResolutionTest, HiddenEntitiesBecomeRememberedImagesOrStayHidden) {
    SimEntity* seen = UnitAt22(w_.enemy);
    SimEntity* unseen = UnitAt22(w_.enemy);
    unseen->Get<Spot>().visible = false;
    // Starts as true so that the check for false below proves that the call writes it.
    bool hidden = true;
    CommandTarget t = ResolveTargetForViewer(CommandTarget::Entity(seen->shared_from_this()), *w_.viewer, hidden);
    EXPECT_EQ(t.TargetEntity().get(), seen);
    EXPECT_FALSE(hidden);

    CommandTarget unseenTarget = CommandTarget::Entity(unseen->shared_from_this());
    t = ResolveTargetForViewer(unseenTarget, *w_.viewer, hidden);
    EXPECT_TRUE(hidden);
    // A hidden entity is still handed back and the flag alone tells the caller. The OrInvalid form
    // has no flag and returns an empty target instead.
    EXPECT_EQ(t.Kind(), TargetKind::Entity);
    EXPECT_EQ(ResolveTargetForViewerOrInvalid(unseenTarget, *w_.viewer).Kind(), TargetKind::None);

    std::shared_ptr<FrozenImage> image = Remember(unseen, true, true);
    // The same target now gives the image, because the viewer's frozen layer holds one for this
    // unit. With something to aim at, it no longer counts as hidden.
    t = ResolveTargetForViewer(unseenTarget, *w_.viewer, hidden);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(t.Kind(), TargetKind::FrozenImage);
    EXPECT_EQ(t.TargetFrozenImage(), image);
}

TEST_F(TargetResolutionTest, ImagesTurnBackIntoTheirEntitiesOnceSeen) {
    SimEntity* unit = UnitAt22(w_.enemy);
    std::shared_ptr<FrozenImage> image = Remember(unit, true, true);
    bool hidden = false;
    CommandTarget frozen = CommandTarget::Frozen(image);
    EXPECT_EQ(ResolveTargetForViewer(frozen, *w_.viewer, hidden).Kind(), TargetKind::FrozenImage); // still standing in

    // An image that is not shown no longer stands in for its unit, so the target falls through to
    // the entity, which is visible at this point.
    image->SetShown(false);
    CommandTarget t = ResolveTargetForViewer(frozen, *w_.viewer, hidden);
    EXPECT_EQ(t.Kind(), TargetKind::Entity);
    EXPECT_EQ(t.TargetEntity().get(), unit);
    unit->Get<Spot>().visible = false;
    // With the image not shown and the unit unseen, neither is left to aim at.
    EXPECT_EQ(ResolveTargetForViewer(frozen, *w_.viewer, hidden).Kind(), TargetKind::None);
}

TEST_F(TargetResolutionTest, BotsSeeTheEntityBehindAnImageAndNothingOfADeadOne) {
    SimEntity* unit = UnitAt22(w_.viewer);
    std::shared_ptr<FrozenImage> image = Remember(unit, true, true);
    bool hidden = false;
    // The image is shown and belongs to the viewer's layer, yet the bot is given the unit behind
    // it.
    CommandTarget t = ResolveTargetForViewer(CommandTarget::Frozen(image), *w_.enemy, hidden);
    EXPECT_EQ(t.TargetEntity().get(), unit);
    unit->Get<Spot>().visible = false; // bots are not asked about visibility
    EXPECT_EQ(ResolveTargetForViewer(CommandTarget::Entity(unit->shared_from_this()), *w_.enemy, hidden).Kind(),
              TargetKind::Entity);
    unit->Destroy();
    unit->FinishDestroy();
    // The image itself still exists and is shown, but for a bot it is worth no more than its
    // entity, and that is dead.
    EXPECT_EQ(ResolveTargetForViewer(CommandTarget::Frozen(image), *w_.enemy, hidden).Kind(), TargetKind::None);
}

TEST_F(TargetResolutionTest, AReplacedEntityIsFollowedBeforeVisibilityCounts) {
    SimEntity* old = UnitAt22(w_.enemy);
    SimEntity* replacement = UnitAt22(w_.enemy);
    // The target is taken while the old unit lives and keeps pointing at it, so the call has to
    // follow the replacement itself.
    CommandTarget target = CommandTarget::Entity(old->shared_from_this());
    old->SetReplacedBy(replacement->shared_from_this());
    old->Destroy();
    old->FinishDestroy();
    replacement->Get<Spot>().visible = false;
    bool hidden = false;
    CommandTarget t = ResolveTargetForViewer(target, *w_.viewer, hidden);
    EXPECT_EQ(t.TargetEntity().get(), replacement);
    // The old unit's Spot is still marked visible, so this true comes from the replacement's.
    EXPECT_TRUE(hidden);
    EXPECT_EQ(ResolveTargetForViewer(target, *w_.enemy, hidden).TargetEntity().get(), replacement);
}

TEST_F(TargetResolutionTest, DisguisesFoolOnlyViewersThatDoNotSeeThrough) {
    SimEntity* plain = UnitAt22(w_.viewer);
    SimEntity* seer = w_.Described("seer", w_.viewer);
    std::vector<std::unique_ptr<Object>> disguise;
    disguise.push_back(std::make_unique<Disguise>(w_.ally, true));
    SimEntity* spy = w_.Unit(w_.enemy, Int3Position(2560, 2560, 0), std::move(disguise));
    SimEntity* friendUnit = UnitAt22(w_.ally);
    std::vector<std::unique_ptr<Object>> inactive;
    inactive.push_back(std::make_unique<Disguise>(w_.ally, false));
    SimEntity* lazySpy = w_.Unit(w_.enemy, Int3Position(2560, 2560, 0), std::move(inactive));

    EXPECT_TRUE(AppearsAlliedTo(*plain, *plain));
    // The first argument is the entity looked at and the second the onlooker. The spy belongs to
    // the enemy but shows the ally's colours, and plain believes them.
    EXPECT_TRUE(AppearsAlliedTo(*spy, *plain));
    EXPECT_FALSE(AppearsHostileTo(*spy, *plain));
    // The seer has the same owner as plain, so the different answer comes from its descriptor.
    EXPECT_FALSE(AppearsAlliedTo(*spy, *seer));
    EXPECT_TRUE(AppearsHostileTo(*spy, *seer));
    // An inactive disguise leaves the real owner, the enemy, in view.
    EXPECT_TRUE(AppearsHostileTo(*lazySpy, *plain));
    EXPECT_TRUE(AppearsAlliedTo(*friendUnit, *plain));

    // A real ally disguised as an enemy stays an ally.
    std::vector<std::unique_ptr<Object>> asEnemy;
    asEnemy.push_back(std::make_unique<Disguise>(w_.enemy, true));
    SimEntity* friendInDisguise = w_.Unit(w_.ally, Int3Position(2560, 2560, 0), std::move(asEnemy));
    EXPECT_FALSE(AppearsHostileTo(*friendInDisguise, *plain));
    EXPECT_TRUE(AppearsAlliedTo(*friendInDisguise, *plain));

    SimEntity* ownerless = UnitAt22(nullptr);
    // The onlooker needs an owner, as the relation is asked from its side.
    EXPECT_THROW(AppearsAlliedTo(*plain, *ownerless), NullReferenceError);
}

TEST_F(TargetResolutionTest, PositionTests) {
    // One step on each axis is adjacent, and the differing layers, 0 and 5, do not count.
    EXPECT_TRUE(AreCellsAdjacent(PackedCell(3, 3), PackedCell(4, 2, 5)));
    EXPECT_TRUE(AreCellsAdjacent(PackedCell(3, 3), PackedCell(3, 3)));
    EXPECT_FALSE(AreCellsAdjacent(PackedCell(3, 3), PackedCell(5, 3)));
    EXPECT_EQ(PitchBetween(Int3Position(5, 5, 5), Int3Position(5, 5, 5)).Angle(), 0);
    EXPECT_EQ(PitchBetween(Int3Position(0, 0, 0), Int3Position(0, 1000, 0)), Int3Offset(0, -1000, 0).Yaw());
    // The ground distance of 300 and 400 is 500 and the climb is 100. Pitch is thus the yaw of an
    // offset with the negated climb as X and the negated distance as Y.
    EXPECT_EQ(PitchBetween(Int3Position(0, 0, 0), Int3Position(300, 400, 100)), Int3Offset(-100, -500, 0).Yaw());

    Int3Position a = w_.World().Map()->CellCentre(PackedCell(2, 2));
    Int3Position b = w_.World().Map()->CellCentre(PackedCell(4, 3));
    EXPECT_EQ(CellsMidpoint(w_.World(), PackedCell(2, 2), PackedCell(4, 3)),
              Int3Position(a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2, a.Z + (b.Z - a.Z) / 2));
    // This world's cell index keeps no movement layers.
    EXPECT_THROW(CellsMidpoint(w_.World(), PackedCell(2, 2, 1), PackedCell(4, 3)), InvalidCastError);

    SimEntity* grounded = UnitAt22(w_.viewer);
    EXPECT_TRUE(IsEntityAtGroundLevel(*grounded));
    SimEntity* raised = w_.Unit(w_.viewer, Int3Position(2560, 2560, 300));
    EXPECT_FALSE(IsEntityAtGroundLevel(*raised));
    // -5000 >> 10 is -5, a column outside the map, and the answer is false and not an error.
    SimEntity* outside = w_.Unit(w_.viewer, Int3Position(-5000, 2560, 0));
    EXPECT_FALSE(IsEntityAtGroundLevel(*outside));

    // Seen from cell 2,2 the squared distances are 18, 2, 2 and 4, so 1,3 and 3,1 tie.
    const PackedCell cells[] = {PackedCell(5, 5), PackedCell(1, 3), PackedCell(3, 1), PackedCell(2, 4)};
    EXPECT_EQ(PickCellFor(*grounded, cells), PackedCell(1, 3)); // the first of the equally near
    EXPECT_THROW(PickCellFor(*grounded, std::span<const PackedCell>()), ArgumentError);
}

TEST_F(TargetResolutionTest, BlockersHearOfTheMoverInOrder) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Object>> two;
    two.push_back(std::make_unique<Heard>(log, "a"));
    two.push_back(std::make_unique<Heard>(log, "b"));
    SimEntity* blocker = w_.Unit(w_.enemy, Int3Position(2560, 2560, 0), std::move(two));
    std::vector<std::unique_ptr<Object>> one;
    one.push_back(std::make_unique<Heard>(log, "c"));
    SimEntity* other = w_.Unit(w_.enemy, Int3Position(3584, 2560, 0), std::move(one));
    SimEntity* mover = w_.Unit(w_.viewer, Int3Position(1536, 1536, 0));
    std::string b = std::to_string(blocker->ID()), o = std::to_string(other->ID()), m = std::to_string(mover->ID());

    // The list names the other unit's cell first, so c is heard before a and b, which follow in
    // the order their components were added. Cell 6,6 is empty and adds nothing.
    const PackedCell cells[] = {PackedCell(3, 2), PackedCell(2, 2), PackedCell(6, 6)};
    NotifyBlockingEntitiesAtCells(*mover, cells);
    EXPECT_EQ(log, (std::vector<std::string>{"c:" + o + "<-" + m, "a:" + b + "<-" + m, "b:" + b + "<-" + m}));
    log.clear();
    NotifyBlockingEntitiesAt(*mover, PackedCell(2, 2));
    EXPECT_EQ(log.size(), 2u);
}

} // namespace TargetResolutionTests
} // namespace Veltor::Common
