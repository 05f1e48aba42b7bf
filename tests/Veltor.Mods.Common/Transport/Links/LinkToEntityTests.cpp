/*
 * Puts carriers, crates and barrels into a small rules world and follows a LinkToEntity through
 * reserving, linking, dropping and losing a load. LinkWorld prepares the configs and builds the
 * entities; the tests then call the link directly, or send it commands and tick the world. Results
 * are read on both sides, as the link's state on the carrier and as the StagedFlagComponent's
 * stage and partner on the load, with flag levels showing what each side raised. Config values
 * that matter at creation have to be set before Carrier() is called.
 */
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Links/DeliverTargetRule.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"
#include "Veltor.Mods.Common/Transport/Links/TimedComponentAction.h"

#include "../../Flags/FlagFixture.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LinkToEntityTests {

using namespace Testing;

// A crate that stands where it is put.
class Box final : public Object, public PositionSource, public DefaultVisibility, public EntityPlacement {
public:
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override { return centre; }
    // Visible to everyone, so fog never decides whether a crate can be picked up.
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    // Keeps the cell and slot for the drop test to read. The centre is not moved along with them.
    void PlaceInCell(PackedCell c, uint8_t s) override {
        cell = c;
        slot = s;
    }
    void SetFacing(int32_t) override {}
    Int3Position PositionFor(Int3Position p) const override { return p; }
    void SetCenterPosition(Int3Position p) override { centre = p; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Box>("LinkTestCrate")
                                          .Interface<PositionSource>()
                                          .Interface<DefaultVisibility>()
                                          .Interface<EntityPlacement>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Cell and centre agree at the start: 2560 is 2 * 1024 + 512, the middle of cell 2.
    PackedCell cell{2, 2};
    Int3Position centre{2560, 2560, 0};
    uint8_t slot = 0;
};

// A flag without an entry counts as level 0, so a test can ask about a flag that was never raised.
int32_t Level(const SimEntity& e, const char* flag) {
    const int32_t* level = e.FlagLevels().Find(flag);
    return level == nullptr ? 0 : *level;
}

struct LinkWorld : ::testing::Test {
    LinkWorld() {
        crateConfig = std::make_shared<StagedFlagComponentConfig>();
        crateConfig->ReservedFlag = "reserved";
        crateConfig->AttachedFlag = "attached";
        crateConfig->LocalOffset = Int3Offset(0, 0, -100);
        w.AddDescriptor("crate", {crateConfig, std::make_shared<MadeBy>([] { return std::make_unique<Box>(); })});
        // Shares the staged config with the crate and differs in name alone. Since LinkedTypeFlags
        // has an entry for "crate" and none for "barrel", the pair shows the difference a kind's
        // own flag makes.
        w.AddDescriptor("barrel", {crateConfig, std::make_shared<MadeBy>([] { return std::make_unique<Box>(); })});
        w.Start();
        config.LinkedFlag = "carrying";
        config.LinkedTypeFlags.Add("crate", "crate-aboard");
        config.CarryOffset = Int3Offset(0, 0, -200);
        airConfig.CruiseHeight = 512;
        airConfig.Speed = 200;
        frame.FacingCount = 32;
    }
    SimEntity& Carrier(ParticipantObject* owner = nullptr) {
        AirMoverStart start;
        // The middle of cell 3,3, since 3 * 1024 + 512 is 3584. The height of 512 equals
        // CruiseHeight, so the carrier begins at its cruising level.
        start.Position = Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 512);
        std::vector<std::unique_ptr<Object>> parts;
        // The viewer owns the carrier by default. Tests that deliver carry-to commands pass the
        // ally, because the viewer's unexplored fog would get them ignored.
        parts.push_back(std::make_unique<Testing::OwnerAtCreation>(owner == nullptr ? w.viewer : owner));
        parts.push_back(std::make_unique<AirMover>(airConfig, start));
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
        parts.push_back(std::make_unique<LinkToEntity>(config));
        auto e = w.World().CreateEntity(false, "carrier", std::move(parts));
        w.World().AddEntity(*e);
        // Shared ownership stays with the fixture, so the returned reference remains valid even
        // after a test destroys the entity.
        w.kept.push_back(e);
        return *e;
    }
    SimEntity& Crate(const char* kind = "crate") { return *w.Described(kind, w.viewer); }
    static LinkToEntity& LinkOf(SimEntity& e) { return e.Get<LinkToEntity>(); }
    static StagedFlagComponent& StagedOf(SimEntity& e) { return e.Get<StagedFlagComponent>(); }

    RulesWorld w;
    std::shared_ptr<StagedFlagComponentConfig> crateConfig;
    LinkToEntityConfig config;
    AirMoverConfig airConfig;
    ModelFrameConfig frame;
};

TEST_F(LinkWorld, LinkingRaisesTheFlagsAndTakesTheOffsetOnce) {
    SimEntity& carrier = Carrier();
    SimEntity& crate = Crate();
    SimEntity& barrel = Crate("barrel");
    LinkToEntity& link = LinkOf(carrier);

    // TryLink goes no further than a reservation: the crate learns its partner and raises its
    // flag, while the carrier's own flags wait for Link.
    ASSERT_TRUE(link.TryLink(carrier, crate));
    EXPECT_EQ(link.CurrentState(), LinkState::Reserved);
    EXPECT_EQ(StagedOf(crate).Partner(), &carrier);
    EXPECT_EQ(Level(crate, "reserved"), 1);

    ASSERT_TRUE(link.Link(carrier, crate));
    // Both interfaces define a constant for the linked state. They have to match the number
    // State() returns, or code that sees the link through one of them would misread it.
    EXPECT_EQ(link.State(), LinkedPreviewSource::LinkedState);
    EXPECT_EQ(link.State(), LinkedEntityHost::LinkedState);
    EXPECT_EQ(link.LinkedEntity(), &crate);
    // The carrier's offset and the crate's own are added: -200 + -100 gives -300. Having been
    // reserved first must not add the crate's part twice.
    EXPECT_EQ(link.CurrentOffset(), Int3Offset(0, 0, -300));
    EXPECT_EQ(Level(carrier, "carrying"), 1);
    EXPECT_EQ(Level(carrier, "crate-aboard"), 1);

    // A link that already holds a load refuses another one and keeps what it has.
    EXPECT_FALSE(link.Link(carrier, barrel));
    EXPECT_EQ(link.LinkedEntity(), &crate);

    // Undoes both sides at once: offset and flags on the carrier, stage and reservation flag on
    // the crate. The barrel can then be linked without any other cleanup.
    link.Unlink(carrier);
    EXPECT_EQ(link.CurrentState(), LinkState::Idle);
    EXPECT_EQ(link.LinkedEntity(), nullptr);
    EXPECT_EQ(link.CurrentOffset(), Int3Offset{});
    EXPECT_EQ(Level(carrier, "carrying"), 0);
    EXPECT_EQ(Level(carrier, "crate-aboard"), 0);
    EXPECT_EQ(StagedOf(crate).Stage(), StagedFlagStage::Idle);
    EXPECT_EQ(Level(crate, "reserved"), 0);

    // A kind without an entry of its own raises only the common flag.
    ASSERT_TRUE(link.Link(carrier, barrel));
    EXPECT_EQ(Level(carrier, "carrying"), 1);
    EXPECT_EQ(Level(carrier, "crate-aboard"), 0);
}

TEST_F(LinkWorld, ReservingAgainReleasesTheEarlierEntityFirst) {
    SimEntity& carrier = Carrier();
    SimEntity& first = Crate();
    SimEntity& second = Crate();
    LinkToEntity& link = LinkOf(carrier);
    ASSERT_TRUE(link.TryLink(carrier, first));
    // The second reservation succeeds because the link gives up the first by itself. Without that
    // release, the first crate would stay reserved for a carrier that no longer wants it.
    ASSERT_TRUE(link.TryLink(carrier, second));
    EXPECT_EQ(link.LinkedEntity(), &second);
    EXPECT_EQ(StagedOf(first).Stage(), StagedFlagStage::Idle);
    EXPECT_EQ(Level(first, "reserved"), 0);
    EXPECT_EQ(StagedOf(second).Partner(), &carrier);

    // Another carrier's reservation is not undone by this one.
    SimEntity& other = Carrier();
    // The refusal comes from the crate, which is already promised to the first carrier. The
    // refused link must stay Idle and not remember an entity it does not have.
    EXPECT_FALSE(LinkOf(other).TryLink(other, second));
    EXPECT_EQ(LinkOf(other).CurrentState(), LinkState::Idle);
}

TEST_F(LinkWorld, ACarriedEntityThatDiesIsUnlinkedOnTheNextTick) {
    SimEntity& carrier = Carrier();
    SimEntity& crate = Crate();
    LinkToEntity& link = LinkOf(carrier);
    ASSERT_TRUE(link.Link(carrier, crate));
    crate.Destroy();
    w.World().Tick();
    // Ticked by hand after the world's tick, so the result does not depend on whether the world
    // reached the link before or after it disposed of the crate.
    link.Tick(carrier);
    EXPECT_EQ(link.CurrentState(), LinkState::Idle);
    EXPECT_EQ(link.LinkedEntity(), nullptr);
    EXPECT_EQ(Level(carrier, "carrying"), 0);
    EXPECT_EQ(Level(carrier, "crate-aboard"), 0);
}

TEST_F(LinkWorld, AKilledCarrierDropsItsLoadDeadAndADestroyedOneTakesItAlong) {
    SimEntity& carrier = Carrier();
    SimEntity& crate = Crate();
    // Keeps the crate's memory alive, since its Box and its disposed state are read after it has
    // died.
    auto held = crate.shared_from_this();
    LinkToEntity& link = LinkOf(carrier);
    ASSERT_TRUE(link.Link(carrier, crate));
    SimEntity& attacker = *w.Unit(w.enemy, Int3Position(1536, 1536, 0));
    // Called directly, so this shows the link's reaction to a kill without the carrier itself
    // dying.
    link.Killed(carrier, &attacker);
    // The crate started in cell 2,2 and the carrier is over 3,3, so equal cells prove that it was
    // placed below the carrier before it was disposed of.
    EXPECT_EQ(crate.Get<Box>().cell, carrier.Location());
    EXPECT_EQ(crate.Get<Box>().slot, 254);
    EXPECT_TRUE(crate.Disposed());
    EXPECT_EQ(link.CurrentState(), LinkState::Idle);

    SimEntity& second = Carrier();
    SimEntity& load = Crate();
    LinkToEntity& secondLink = LinkOf(second);
    ASSERT_TRUE(secondLink.Link(second, load));
    // Destroyed without a Killed call: the load is disposed of along with its carrier.
    second.Destroy();
    w.World().Tick();
    EXPECT_TRUE(load.Disposed());
    EXPECT_EQ(secondLink.LinkedEntity(), nullptr);
}

TEST_F(LinkWorld, AnUnqueuedDropNeedsAPlaceToLandAQueuedOneDoesNot) {
    SimEntity& carrier = Carrier();
    SimEntity& crate = Crate();
    LinkToEntity& link = LinkOf(carrier);
    ASSERT_TRUE(link.Link(carrier, crate));
    // An enemy below blocks the landing.
    w.Unit(w.enemy, Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0));
    // The enemy has the carrier's x and y at height 0, so it occupies the very cell the load would
    // land in.
    ASSERT_FALSE(link.CanDropHere(carrier));
    EXPECT_EQ(link.DropHereCursorName(), config.DropHereBlockedCursor);

    // Delivered but ignored, as the blocked cell is checked straight away and no action is
    // started.
    link.DeliverCommand(carrier, link.IssueDropHere(carrier, false));
    EXPECT_EQ(carrier.ActionHead(), nullptr);
    // The same command when queued skips that check, so it does become an action although the cell
    // is still blocked.
    link.DeliverCommand(carrier, link.IssueDropHere(carrier, true));
    ASSERT_NE(carrier.ActionHead(), nullptr);
    EXPECT_EQ(&carrier.ActionHead()->Type(), &TargetAction::StaticType());
}

TEST_F(LinkWorld, AnInitialLoadIsMadeAttachedAndLinkedAtCreation) {
    // Set before Carrier(), because the load is made while the carrier is being created.
    config.InitialLinkedType = "crate";
    SimEntity& carrier = Carrier();
    LinkToEntity& link = LinkOf(carrier);
    ASSERT_EQ(link.CurrentState(), LinkState::Linked);
    SimEntity* crate = link.LinkedEntity();
    ASSERT_NE(crate, nullptr);
    // The load exists as an entity but was never put on the map. It belongs to the carrier's owner
    // and is attached without a pick-up having taken place.
    EXPECT_FALSE(crate->InWorld());
    EXPECT_EQ(crate->Owner(), carrier.Owner());
    EXPECT_TRUE(StagedOf(*crate).IsAttached());
    EXPECT_EQ(StagedOf(*crate).Partner(), &carrier);
    EXPECT_EQ(Level(*crate, "attached"), 1);
    EXPECT_EQ(link.Carried().get(), crate);
}

TEST_F(LinkWorld, AnUnknownInitialLoadIsAContentError) {
    config.InitialLinkedType = "nothing-of-that-name";
    // No descriptor has this name, so creating the carrier fails at once instead of producing one
    // without its load.
    EXPECT_THROW(Carrier(), ContentError);
}

TEST_F(LinkWorld, PickUpNeedsAnAlliedFreeStagedEntity) {
    SimEntity& carrier = Carrier();
    SimEntity& other = Carrier();
    LinkToEntity& link = LinkOf(carrier);
    SimEntity& free = Crate();
    SimEntity& enemyCrate = *w.Described("crate", w.enemy);
    SimEntity& taken = Crate();
    // Reserved by another carrier, which makes this crate unavailable although its owner is an
    // acceptable one.
    ASSERT_TRUE(LinkOf(other).TryLink(other, taken));
    SimEntity& mine = Crate();
    ASSERT_TRUE(link.TryLink(carrier, mine));
    EXPECT_TRUE(link.CanPickUp(carrier, free));
    EXPECT_FALSE(link.CanPickUp(carrier, enemyCrate));
    EXPECT_FALSE(link.CanPickUp(carrier, taken));
    // A reservation held by the asking carrier does not count against it. Otherwise a carrier
    // could not go on to fetch what it has just reserved.
    EXPECT_TRUE(link.CanPickUp(carrier, mine));
    // A carrier is built without a StagedFlagComponent, so there is nothing on it to reserve.
    EXPECT_FALSE(link.CanPickUp(carrier, other));
}

TEST_F(LinkWorld, TheForcedDeliverRuleAnswersOnlyWithForceAltAndShowsWhereItCannotGo) {
    config.AllowForcedDeliver = true;
    // The ally keeps no fog, so it knows every cell.
    SimEntity& carrier = Carrier(w.ally);
    DeliverTargetRule rule(config);
    std::string pointer;
    const CommandTarget inside = CommandTarget::Position(Int3Position(2 * 1024 + 512, 2 * 1024 + 512, 0));
    const CommandTarget outside = CommandTarget::Position(Int3Position(20 * 1024, 2 * 1024, 0));
    // The two bits do different jobs: force-alt makes the rule answer at all, and the queue bit is
    // what IsQueued() reports afterwards.
    int32_t plain = 0, forced = CommandTargetRule::ForceAltModifier | CommandTargetRule::QueueModifier;
    EXPECT_FALSE(rule.CanTarget(carrier, inside, plain, pointer));
    EXPECT_TRUE(rule.CanTarget(carrier, inside, forced, pointer));
    EXPECT_EQ(pointer, config.DeliverCursor);
    EXPECT_TRUE(rule.IsQueued());
    // Still a yes for a place that cannot be reached. The rule claims the target and shows the
    // blocked cursor, so the player sees why the delivery will not work.
    EXPECT_TRUE(rule.CanTarget(carrier, outside, forced, pointer));
    EXPECT_EQ(pointer, config.DeliverBlockedCursor);
    // Something to pick up is no place to deliver to.
    const CommandTarget crate = CommandTarget::Entity(Crate().shared_from_this());
    EXPECT_TRUE(rule.CanTarget(carrier, crate, forced, pointer));
    EXPECT_EQ(pointer, config.DeliverBlockedCursor);

    config.AllowForcedDeliver = false;
    // The rule was built while the setting was on, yet it refuses now: it reads the config when
    // asked and does not keep a copy from construction.
    EXPECT_FALSE(rule.CanTarget(carrier, inside, forced, pointer));
}

TEST_F(LinkWorld, CommandsAreRecordedForTheThreeNamesAndVoiced) {
    SimEntity& carrier = Carrier(w.ally);
    LinkToEntity& link = LinkOf(carrier);
    DeliverTargetRule rule(config);
    const auto record = link.IssueCommand(carrier, rule, CommandTarget::Position(Int3Position(2560, 2560, 0)), true);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name(), LinkToEntity::CarryToCommand);
    EXPECT_TRUE(record->Queued());
    EXPECT_EQ(link.VoiceFor(LinkToEntity::DropHereCommand), config.Voice);
    // A command name that is not the link's own gets no voice, which differs from an empty voice
    // name.
    EXPECT_EQ(link.VoiceFor("Attack"), std::nullopt);

    // The record is delivered as issued, so this also covers the way from rule to command to
    // action.
    link.DeliverCommand(carrier, *record);
    ASSERT_NE(carrier.ActionHead(), nullptr);
    EXPECT_EQ(&carrier.ActionHead()->Type(), &TargetAction::StaticType());

    // The viewer has explored nothing: a carry-to into its fog is ignored.
    SimEntity& fogged = Carrier(w.viewer);
    const auto blind = LinkOf(fogged).IssueCommand(fogged, rule, record->Target(), false);
    // Issuing succeeds even for a target in the fog. The refusal comes on delivery, so a caller
    // cannot take the presence of a record as a promise that something will happen.
    ASSERT_TRUE(blind.has_value());
    LinkOf(fogged).DeliverCommand(fogged, *blind);
    EXPECT_EQ(fogged.ActionHead(), nullptr);
}

TEST_F(LinkWorld, APickUpCommandFetchesTheEntityAndCarriesItOutOfTheWorld) {
    config.PickUpDelay = 3;
    SimEntity& carrier = Carrier(w.ally);
    SimEntity& crate = *w.Described("crate", w.ally);
    LinkToEntity& link = LinkOf(carrier);
    // The record is made by hand, so the pick-up is tested from delivery onwards without a
    // targeting rule taking part.
    link.DeliverCommand(
        carrier, CommandRecord::CreateWithTarget(std::string(LinkToEntity::PickUpCommand), carrier.shared_from_this(),
                                                 CommandTarget::Entity(crate.shared_from_this()), false));
    ASSERT_NE(carrier.ActionHead(), nullptr);
    EXPECT_EQ(&carrier.ActionHead()->Type(), &TimedComponentAction::StaticType());
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : TargetLineNodesOf(carrier.ActionHead(), carrier)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << "one line to the entity to fetch";
    EXPECT_EQ(lines[0].Target.TargetEntity().get(), &crate);
    EXPECT_EQ(lines[0].Colour, config.TargetLineColor);
    // The carrier needs many ticks to fly over, descend and wait out the delay. The limit of 400
    // makes a link that never forms fail at the next assertion instead of looping forever.
    for (int i = 0; i < 400 && link.CurrentState() != LinkState::Linked; ++i) w.World().Tick();
    ASSERT_EQ(link.CurrentState(), LinkState::Linked);
    EXPECT_EQ(link.LinkedEntity(), &crate);
    EXPECT_FALSE(crate.InWorld());
    EXPECT_TRUE(StagedOf(crate).IsAttached());
    // Attached and Engaged hold together. Attachment is kept apart from the stage, so one does not
    // replace the other.
    EXPECT_EQ(StagedOf(crate).Stage(), StagedFlagStage::Engaged);
    EXPECT_EQ(Level(carrier, "carrying"), 1);

    // A cancel before the link gives the reservation back.
    SimEntity& second = Carrier(w.ally);
    SimEntity& other = *w.Described("crate", w.ally);
    LinkOf(second).DeliverCommand(
        second, CommandRecord::CreateWithTarget(std::string(LinkToEntity::PickUpCommand), second.shared_from_this(),
                                                CommandTarget::Entity(other.shared_from_this()), false));
    // One tick lets the action begin and reserve the crate, while the carrier is still too early
    // in the pick-up to have linked it.
    w.World().Tick();
    ASSERT_EQ(LinkOf(second).CurrentState(), LinkState::Reserved);
    // No tick follows the cancel, so both sides must be released within this call. A reservation
    // left behind would keep other carriers away from the crate.
    second.CancelCurrentAction();
    EXPECT_EQ(LinkOf(second).CurrentState(), LinkState::Idle);
    EXPECT_EQ(StagedOf(other).Stage(), StagedFlagStage::Idle);
}

} // namespace LinkToEntityTests
} // namespace Veltor::Common
