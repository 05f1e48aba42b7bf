/*
 * Tests how a StagedFlagComponent lets one partner at a time reserve, engage and attach its
 * entity, and how a CellEventRelay passes notifications on to its neighbours. The fixture builds
 * targets with or without a ground mover and with the component enabled or disabled. The tests
 * call the component directly and read its stage, partner and flag levels after each step.
 * Attachment is followed separately, because it does not end with the stage. The relay test uses
 * listeners that write to one shared log, which makes their order visible.
 */
#include "Veltor.Mods.Common/Transport/Gathering/CellEventListener.h"
#include "Veltor.Mods.Common/Transport/Gathering/CellEventRelay.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"

#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StagedFlagComponentTests {

using namespace Testing;

// A listener whose answer a test can set. Being conditional, it can also be switched off by its
// config, which shows whether a disabled listener still has a say.
class Gatekeeper final : public ConditionalComponent, public EngageListener {
public:
    explicit Gatekeeper(const ConditionalComponentConfig& config) : ConditionalComponent(&config) {}
    bool AllowEngage(SimEntity&, SimEntity&) override {
        ++asked;
        return allow;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Gatekeeper>("StagedTestGatekeeper")
                                          .Base<ConditionalComponent>()
                                          .Interface<EngageListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool allow = true;
    int asked = 0;
};

struct StagedFlagTest : ::testing::Test {
    StagedFlagTest() {
        config.ReservedFlag = "reserved";
        config.AttachedFlag = "attached";
        config.EngagedFlag = "engaged";
        // None of the tests raises this flag, so the condition stays false and whatever uses it is
        // disabled.
        never.Condition = std::make_shared<FlagExpression>("never");
        never.EvaluateDefaultCondition();
        // Copied after the flag names are filled in, so the disabled variant differs from the
        // enabled one in its condition alone.
        disabledConfig = config;
        disabledConfig.Condition = never.Condition;
        disabledConfig.EvaluateDefaultCondition();
    }
    // A unit on a cell (with a ground mover) or a plain one without.
    SimEntity* Target(bool withMover, bool disabled = false, std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<StagedFlagComponent>(disabled ? disabledConfig : config));
        for (auto& m : more) parts.push_back(std::move(m));
        // The ground world's unit brings its own mover and position. The plain variant below has
        // no mover and gets a Spot in the middle of the same cell, 2,2.
        if (withMover) return w.Unit(w.ally, PackedCell(2, 2), std::move(parts));
        parts.push_back(std::make_unique<Spot>(Int3Position(2560, 2560, 0)));
        auto e = w.World().CreateEntityInWorld("unit", std::move(parts));
        // The caller gets a raw pointer, so the fixture has to keep the entity alive.
        w.kept.push_back(e);
        return e.get();
    }
    static int32_t Level(const SimEntity& e, const char* flag) {
        const int32_t* level = e.FlagLevels().Find(flag);
        return level == nullptr ? 0 : *level;
    }

    GroundWorld w;
    StagedFlagComponentConfig config;
    StagedFlagComponentConfig disabledConfig;
    StagedFlagComponentConfig never;
    // Left without a condition, which means enabled.
    StagedFlagComponentConfig always;
};

TEST_F(StagedFlagTest, ReserveNeedsAnIdleEnabledComponentButEngagingDoesNot) {
    SimEntity* a = w.Unit(w.ally, PackedCell(4, 4));
    SimEntity* off = Target(false, true);
    auto& staged = off->Get<StagedFlagComponent>();
    ASSERT_TRUE(staged.IsDisabled());
    EXPECT_FALSE(staged.Reserve(*off, *a));
    EXPECT_EQ(staged.Stage(), StagedFlagStage::Idle);
    EXPECT_EQ(staged.Partner(), nullptr);
    EXPECT_EQ(Level(*off, "reserved"), 0);

    // Engaging works from Idle and on a disabled component. The reserved stage is optional, and
    // the disabled state guards Reserve alone.
    EXPECT_EQ(staged.TryEngage(*off, *a), EngageResult::Ready);
    EXPECT_EQ(staged.Stage(), StagedFlagStage::Engaged);
    EXPECT_EQ(staged.Partner(), a);
    EXPECT_EQ(Level(*off, "engaged"), 1);

    SimEntity* on = Target(false);
    auto& second = on->Get<StagedFlagComponent>();
    EXPECT_TRUE(second.Reserve(*on, *a));
    EXPECT_TRUE(second.IsBusy());
    // Refused even for the partner that holds the reservation: Reserve asks for an idle component,
    // not for a matching partner.
    EXPECT_FALSE(second.Reserve(*on, *a));
    EXPECT_EQ(Level(*on, "reserved"), 1);
    // A reserved one keeps its reservation flag once engaged.
    EXPECT_EQ(second.TryEngage(*on, *a), EngageResult::Ready);
    EXPECT_EQ(Level(*on, "reserved"), 1);
    EXPECT_EQ(Level(*on, "engaged"), 1);
    // One call lowers both the reservation and the engagement flag, whichever stages were passed
    // through.
    second.Reset(*on);
    EXPECT_EQ(second.Stage(), StagedFlagStage::Idle);
    EXPECT_EQ(second.Partner(), nullptr);
    EXPECT_EQ(Level(*on, "reserved"), 0);
    EXPECT_EQ(Level(*on, "engaged"), 0);
}

TEST_F(StagedFlagTest, AnotherPartnerFindsItTakenAndChangesNothing) {
    SimEntity* a = w.Unit(w.ally, PackedCell(4, 4));
    SimEntity* b = w.Unit(w.ally, PackedCell(5, 4));
    SimEntity* t = Target(false);
    auto& staged = t->Get<StagedFlagComponent>();
    ASSERT_EQ(staged.TryEngage(*t, *a), EngageResult::Ready);
    // Kept so the refusal below can be shown to leave the grant itself alone. A flag taken away
    // and granted again could have the same level.
    const int32_t token = staged.EngagedToken();
    EXPECT_EQ(staged.TryEngage(*t, *b), EngageResult::TakenByOther);
    EXPECT_EQ(staged.Partner(), a);
    EXPECT_EQ(staged.EngagedToken(), token);
    // Asking again is harmless for the current partner, so a caller may repeat the call until it
    // is ready.
    EXPECT_EQ(staged.TryEngage(*t, *a), EngageResult::Ready);
}

TEST_F(StagedFlagTest, EnabledListenersMayRefuseBeforeAnythingChanges) {
    SimEntity* a = w.Unit(w.ally, PackedCell(4, 4));
    std::vector<std::unique_ptr<Object>> more;
    auto off = std::make_unique<Gatekeeper>(never);
    auto on = std::make_unique<Gatekeeper>(always);
    // Plain pointers are taken before ownership moves into the entity, as the unique pointers are
    // empty afterwards.
    Gatekeeper* offKeeper = off.get();
    Gatekeeper* onKeeper = on.get();
    more.push_back(std::move(off));
    more.push_back(std::move(on));
    SimEntity* t = Target(false, false, std::move(more));
    auto& staged = t->Get<StagedFlagComponent>();
    // Disabled listeners are registered too. Whether they count is decided when engaging, not when
    // the list is made.
    ASSERT_EQ(staged.Listeners().size(), 2u);

    offKeeper->allow = false;
    onKeeper->allow = false;
    EXPECT_EQ(staged.TryEngage(*t, *a), EngageResult::NotNow);
    // Both would have refused, but the disabled one was not even asked.
    EXPECT_EQ(offKeeper->asked, 0);
    EXPECT_EQ(onKeeper->asked, 1);
    // A refusal by a listener leaves no trace, so the component is still free for anyone.
    EXPECT_EQ(staged.Stage(), StagedFlagStage::Idle);
    EXPECT_EQ(staged.Partner(), nullptr);
    EXPECT_EQ(Level(*t, "engaged"), 0);

    onKeeper->allow = true;
    EXPECT_EQ(staged.TryEngage(*t, *a), EngageResult::Ready);
}

TEST_F(StagedFlagTest, AMoverBetweenCellsIsEngagedButNotYetReady) {
    SimEntity* a = w.Unit(w.ally, PackedCell(4, 4));
    SimEntity* t = Target(true);
    auto& staged = t->Get<StagedFlagComponent>();
    ASSERT_NE(staged.Mover(), nullptr);
    GroundMover& mover = GroundWorld::MoverOf(t);
    // Two different cells put the mover on its way from 2,2 to 3,2.
    mover.SetCells(PackedCell(2, 2), 0, PackedCell(3, 2), 0);
    // The same NotNow as for a listener's refusal, but here the partner has been accepted and the
    // flag raised. The result alone therefore does not tell a caller whether the target is
    // engaged.
    EXPECT_EQ(staged.TryEngage(*t, *a), EngageResult::NotNow);
    EXPECT_EQ(staged.Stage(), StagedFlagStage::Engaged);
    EXPECT_EQ(Level(*t, "engaged"), 1);
    // Both cells are equal again, so the mover has arrived and the repeated call reports Ready.
    mover.SetCells(PackedCell(3, 2), 0, PackedCell(3, 2), 0);
    EXPECT_EQ(staged.TryEngage(*t, *a), EngageResult::Ready);
}

TEST_F(StagedFlagTest, AttachKeepsTheFirstPartnerAndOutlivesAReset) {
    SimEntity* a = w.Unit(w.ally, PackedCell(4, 4));
    SimEntity* b = w.Unit(w.ally, PackedCell(5, 4));
    SimEntity* t = Target(false);
    auto& staged = t->Get<StagedFlagComponent>();
    staged.Attach(*t, *a);
    // The second attachment is ignored: neither the partner nor the flag level changes.
    staged.Attach(*t, *b);
    EXPECT_TRUE(staged.IsAttached());
    EXPECT_EQ(staged.Partner(), a);
    EXPECT_EQ(Level(*t, "attached"), 1);

    staged.Reset(*t);
    EXPECT_TRUE(staged.IsAttached());
    EXPECT_EQ(Level(*t, "attached"), 1);
    // Reset forgets the partner while the attachment lasts, so an attached entity can be without a
    // partner.
    EXPECT_EQ(staged.Partner(), nullptr);

    // This call, not Reset, is what ends the attachment and gives up its token.
    staged.ReleaseStageFlag(*t);
    EXPECT_FALSE(staged.IsAttached());
    EXPECT_EQ(staged.AttachedToken(), NoFlagToken);
    EXPECT_EQ(Level(*t, "attached"), 0);
}

TEST_F(StagedFlagTest, APartnerThatIsFreedReadsAsGone) {
    SimEntity* t = Target(false);
    auto& staged = t->Get<StagedFlagComponent>();
    {
        // Held by this local pointer and not put in the kept list, so that it can be freed when
        // the block ends.
        auto partner = w.World().CreateEntity(false, "unit");
        ASSERT_TRUE(staged.Reserve(*t, *partner));
        EXPECT_EQ(staged.Partner(), partner.get());
    }
    // The component does not keep its partner alive. It reads as null once freed, where a plain
    // pointer would dangle.
    EXPECT_EQ(staged.Partner(), nullptr);
}

class CellNotes final : public Object, public CellEventListener {
public:
    explicit CellNotes(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnCellEvent(SimEntity&, PackedCell cell) override {
        log_.push_back(name_ + " cell " + std::to_string(cell.X()) + "," + std::to_string(cell.Y()));
    }
    void OnPlainEvent(SimEntity&) override { log_.push_back(name_ + " plain"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CellNotes>("RelayTestNotes").Interface<CellEventListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(CellEventRelay, ForwardsEachNotificationToEveryListenerInOrder) {
    GroundWorld w;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<CellNotes>(log, "first"));
    parts.push_back(std::make_unique<CellEventRelay>());
    // Placed after the relay on purpose: listeners on either side of it must be found.
    parts.push_back(std::make_unique<CellNotes>(log, "second"));
    SimEntity* e = w.Unit(w.ally, PackedCell(2, 2), std::move(parts));
    auto& relay = e->Get<CellEventRelay>();
    ASSERT_EQ(relay.Listeners().size(), 2u);

    relay.RelayCell(*e, PackedCell(3, 4));
    // Positions round down to cells: 5 * 1024 + 10 lies in column 5, and 1024 + 1023 is the last
    // step of row 1, hence the 5,1 in the log.
    Spot spot(Int3Position(5 * 1024 + 10, 1024 + 1023, 0));
    relay.RelayPositioned(*e, nullptr, spot);
    relay.RelayPlain(*e);
    // The second plain entry point reaches the same listener method, so the log shows the plain
    // pair twice.
    relay.RelayPlainSecond(*e);
    EXPECT_EQ(log, (std::vector<std::string>{"first cell 3,4", "second cell 3,4", "first cell 5,1", "second cell 5,1",
                                             "first plain", "second plain", "first plain", "second plain"}));
}

} // namespace StagedFlagComponentTests
} // namespace Veltor::Common
