/*
 * Tests the decoration host and its decoration components in a full presentation scene. HostScene
 * builds a world with participants and a unit that carries the host and two marks; each mark
 * yields a PointMark with its tag and screen point, so a test can read both what was chosen and
 * where it was placed. Most host tests change selection, settings or orders and compare the kinds
 * of items in the order Render returns them. The component tests change the mark's config and then
 * make another unit, or call a mark directly. Keyboard modifiers and the compact layout switch are
 * process-wide, so they must be reset between scenes.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/DrawItems/TargetLineItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "../../Combat/ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DecorationHostTests {

// What a test decoration draws: its tag at the point it was given.
class PointMark final : public OverlayDrawItem {
public:
    PointMark(Int2Pair at, int tagged) noexcept : point(at), tag(tagged) {}
    Int3Position Position() const override { return {}; }
    int32_t ZOffset() const override { return 0; }
    // Moving the item changes nothing and hands back the same one, so point remains what RenderAt
    // received.
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    void Draw(const WorldDrawView&, ColourDrawer&, ColourDrawer&) const override {}

    Int2Pair point;
    int tag;
};

class MarkConfig final : public DecorationComponentConfig {
public:
    int tag = 0;
    // Defined further down, after Mark, because building a Mark needs its complete type.
    std::unique_ptr<Object> Create(EntityInitContext& init) const override;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<MarkConfig>("DecorationHostTestMarkConfig").Base<DecorationComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Mark final : public DecorationComponent {
public:
    // The tag is copied, so changing it in the config later does not affect a mark that already
    // exists.
    Mark(const SimEntity& entity, const MarkConfig& config) : DecorationComponent(entity, config), tag_(config.tag) {}
    // A coroutine: nothing runs until the sequence is read. point is taken by value, which gives
    // the suspended body a copy of its own.
    Generator<RenderablePtr> RenderAt(const SimEntity&, WorldRenderer&, Int2Pair point) override {
        co_yield std::make_shared<const PointMark>(point, tag_);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mark>("DecorationHostTestMark").Base<DecorationComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int tag_;
};

std::unique_ptr<Object> MarkConfig::Create(EntityInitContext& init) const {
    return std::make_unique<Mark>(init.Entity(), *this);
}

// A damage state the test sets.
class Hurt final : public Object, public HealthSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hurt>("DecorationHostTestHurt").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsDead() const override { return dead; }
    int32_t DamageState() const override { return state; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}
    int32_t state = 1;
    // Kept apart from state, so a test can kill the unit and revive it without touching its damage
    // state.
    bool dead = false;
};

// An order that aims at the stops it lists.
class AimAction final : public EntityAction, public TargetLineSource {
public:
    explicit AimAction(std::vector<Int3Position> at) : stops(std::move(at)) {}
    // The coroutine reads stops through this, so the action has to outlive any sequence taken from
    // it.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity&) const override {
        for (const Int3Position& p : stops) {
            // The target line test compares the drawn lines with DecorationHost::TargetLineColour,
            // not with the colour given here.
            TargetLineNode node{CommandTarget::Position(p), ArgbColor(0xFFFFFFFFu), nullptr};
            co_yield node;
        }
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<AimAction>("DecorationHostTestAim").Base<EntityAction>().Interface<TargetLineSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<Int3Position> stops;
};

class Compact final : public CompactLayoutSwitch {
public:
    bool CompactLayoutInUse() const override { return true; }
};

// A unit with 1024 x 1024 interaction bounds at (4096, 4096), its bounds
// host, an always-shown mark (tag 1, top right, margin 3, 4) and a mark
// drawn only while selected (tag 2, centre). With participants the viewer
// ("Multi0", local) is allied with "Multi1" and hostile to "Multi2";
// "Multi3" is neutral to it.
struct HostScene {
    // The kind picks a match or the map editor. Without participants viewer stays null, and the
    // unit is made without an owner.
    explicit HostScene(WorldKind kind = WorldKind::Match, bool participants = true,
                       std::vector<int32_t> box = {1024, 1024})
        : fixture(kind, 16, 16, [this, &box](Veltor::Testing::DescriptorTable& rules) {
              // Both world descriptors get a SelectionSet because Selection() has to find one
              // whichever kind of world is built.
              rules.Add("world", {Veltor::Testing::Makes<SelectionSet>()});
              rules.Add("editorworld", {Veltor::Testing::Makes<SelectionSet>()});
              // box is a constructor parameter and ends with the constructor, so its values are
              // copied into the member. The factories below refer to members through this and can
              // still run when a test calls Make later.
              bounds.Bounds = box;
              always.tag = 1;
              always.Position = std::string(DecorationHost::TopRight);
              always.Margin = {3, 4};
              selectedOnly.tag = 2;
              selectedOnly.Position = "centre";
              selectedOnly.RequiresSelection = true;
              rules.Add("unit", {Veltor::Testing::Makes<Testing::Spot>(Int3Position(4096, 4096, 0)),
                                 Veltor::Testing::Makes<Hurt>(), Veltor::Testing::Makes<InteractionBounds>(bounds),
                                 [this](EntityInitContext& init) -> std::unique_ptr<Object> {
                                     return std::make_unique<BoundsDecorationHost>(init, host);
                                 },
                                 [this](EntityInitContext& init) { return always.Create(init); },
                                 [this](EntityInitContext& init) { return selectedOnly.Create(init); }});
          }) {
        SimulationWorld& world = fixture.renderer->World();
        world.UseGameSettings(game);
        // Mode 0 asks for no bars by itself, so in a new scene they appear only for another
        // reason, such as selection. Tests write to game afterwards and the world follows.
        game.StatusBarMode = 0;
        // The participants have to exist before the unit is made, since Make(viewer) would
        // otherwise receive null and leave out the owner.
        if (participants) AddParticipants(world);
        entity = Make(viewer);
    }
    // Clears the process-wide state a test may have set. The case loop relies on this: it presses
    // Alt for one case and never releases it, so only the end of that scene keeps Alt out of the
    // next.
    ~HostScene() {
        SetCurrentModifiers(ModifierKeys::None);
        CompactLayoutSwitch::Install(nullptr);
    }

    void AddParticipants(SimulationWorld& world) {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int i = 0; i < 4; ++i) {
            ParticipantSetup setup;
            setup.InternalName = "Multi" + std::to_string(i);
            // One bit for each participant: Multi0 has 1, Multi1 has 2, Multi2 has 4 and Multi3
            // has 8. The relation masks below are made of these bits.
            setup.OwnMask = 1u << i;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        // Plain pointers are taken before the vector is moved away. Moving a vector of unique_ptr
        // leaves the objects where they are, so the pointers stay valid.
        viewer = all[0].get();
        ally = all[1].get();
        enemy = all[2].get();
        neutral = all[3].get();
        // Mask 2 is Multi1 and mask 4 is Multi2. Bit 8 is in neither, which is what makes Multi3
        // neutral. The ally and the enemy name the viewer's bit 1 in return.
        viewer->SetAlliedMask(2);
        viewer->SetHostileMask(4);
        ally->SetAlliedMask(1);
        enemy->SetHostileMask(1);
        world.SetParticipants(std::move(all), viewer);
        std::vector<std::unique_ptr<Object>> parts;
        // The options start switched off; the target line test switches them on.
        parts.push_back(std::make_unique<DeveloperOptions>(false));
        viewer->BuildParticipantEntity(std::move(parts));
    }

    // Uses the same configs as the first unit, so whatever a test writes to them before this call
    // applies to the new one. A null owner adds no OwnerInit.
    std::shared_ptr<SimEntity> Make(ParticipantObject* owner) {
        TypeIndexedSet inits;
        if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
        return fixture.renderer->World().CreateEntity(true, "unit", inits);
    }

    BoundsDecorationHost& Host() { return *entity->GetOrDefault<BoundsDecorationHost>(); }
    SelectionSet& Selection() { return *fixture.renderer->World().WorldEntity()->GetOrDefault<SelectionSet>(); }
    Testing::Spot& Place() { return *entity->GetOrDefault<Testing::Spot>(); }
    DeveloperOptions& Options() { return viewer->ParticipantEntity()->Get<DeveloperOptions>(); }
    RenderableList Render() { return Host().ScreenRenderables(*entity, *fixture.renderer); }
    // The kinds of what Render yields, in order: "box", "bars", "line",
    // or a mark's tag.
    std::vector<std::string> Kinds() {
        // An item of none of these types adds no entry, so the list speaks only for the kinds it
        // knows.
        std::vector<std::string> kinds;
        for (const RenderablePtr& r : Render()) {
            if (dynamic_cast<const BoxBracketsItem*>(r.get()) != nullptr) kinds.emplace_back("box");
            if (dynamic_cast<const EntityBarsItem*>(r.get()) != nullptr) kinds.emplace_back("bars");
            if (dynamic_cast<const TargetLineItem*>(r.get()) != nullptr) kinds.emplace_back("line");
            if (const auto* mark = dynamic_cast<const PointMark*>(r.get())) kinds.push_back(std::to_string(mark->tag));
        }
        return kinds;
    }
    // Returns the first mark with this tag, or null if it is not drawn. The pointer stays valid
    // until a later call finds a mark or the scene ends.
    const PointMark* MarkOf(int tag) {
        for (const RenderablePtr& r : Render())
            if (const auto* mark = dynamic_cast<const PointMark*>(r.get()); mark != nullptr && mark->tag == tag) {
                // Render returns a temporary list that may hold the last reference to the item;
                // this copy keeps it alive for the caller.
                kept = r;
                return mark;
            }
        return nullptr;
    }

    // Declared before fixture so that they are built before its descriptor callback fills them in,
    // and destroyed after it.
    InteractionBoundsConfig bounds;
    BoundsDecorationHostConfig host;
    MarkConfig always;
    MarkConfig selectedOnly;
    GameSettings game;
    Veltor::Testing::PresentationFixture fixture;
    ParticipantObject* viewer = nullptr;
    ParticipantObject* ally = nullptr;
    ParticipantObject* enemy = nullptr;
    ParticipantObject* neutral = nullptr;
    std::shared_ptr<SimEntity> entity;
    RenderablePtr kept;
};

using Kinds = std::vector<std::string>;

TEST(DecorationHost, YieldsTheBoxTheBarsAndTheDecorationsByTheFlagsInAFixedOrder) {
    // Mark 2 appears only with a selection, so a highlighted unit gets its bars and mark 1 but
    // neither box nor mark 2. In the map editor the status bar mode and Alt have no effect, while
    // selection and highlighting still do. An undamaged unit in mode 1 gets a bars item whose
    // health part is off.
    struct Case {
        const char* Label;
        WorldKind World;
        bool Selected, Alt, Highlighted;
        int32_t Mode, DamageState;
        Kinds Expected;
        bool Health;
    } cases[] = {
        {"unselected, mode 0", WorldKind::Match, false, false, false, 0, 8, {"1"}, false},
        {"selected", WorldKind::Match, true, false, false, 0, 1, {"box", "bars", "1", "2"}, true},
        {"alt", WorldKind::Match, false, true, false, 0, 1, {"bars", "1"}, true},
        {"highlighted", WorldKind::Match, false, false, true, 0, 1, {"bars", "1"}, true},
        {"mode 1, damaged", WorldKind::Match, false, false, false, 1, 2, {"bars", "1"}, true},
        {"mode 1, undamaged", WorldKind::Match, false, false, false, 1, 1, {"bars", "1"}, false},
        {"mode 2", WorldKind::Match, false, false, false, 2, 1, {"bars", "1"}, true},
        {"editing, mode 2", WorldKind::MapEditing, false, false, false, 2, 2, {"1"}, false},
        {"editing, alt", WorldKind::MapEditing, false, true, false, 2, 2, {"1"}, false},
        {"editing, selected", WorldKind::MapEditing, true, false, false, 2, 2, {"box", "bars", "1", "2"}, true},
        {"editing, highlighted", WorldKind::MapEditing, false, false, true, 0, 1, {"bars", "1"}, true},
    };
    for (const Case& c : cases) {
        HostScene s(c.World);
        s.game.StatusBarMode = c.Mode;
        s.entity->GetOrDefault<Hurt>()->state = c.DamageState;
        if (c.Selected) s.Selection().Add(*s.entity);
        // Highlighting is separate from selecting: the unit is marked without being added to the
        // selection.
        if (c.Highlighted) s.Selection().SetMarkedEntities({s.entity.get()});
        if (c.Alt) SetCurrentModifiers(ModifierKeys::Alt);
        EXPECT_EQ(s.Kinds(), c.Expected) << c.Label;
        // Where no bars item is expected this loop compares nothing, and the Health column has no
        // effect.
        for (const RenderablePtr& r : s.Render())
            if (const auto* bars = dynamic_cast<const EntityBarsItem*>(r.get())) {
                EXPECT_EQ(bars->ShowHealth(), c.Health) << c.Label;
            }
    }
}

TEST(DecorationHost, AnEntityHiddenFromTheViewerGetsNothing) {
    HostScene s;
    s.game.StatusBarMode = 2;
    s.Selection().Add(*s.entity);
    // Selection and mode 2 would each bring items on their own; being hidden has to override both.
    s.Place().visible = false;
    EXPECT_TRUE(s.Render().empty());
}

TEST(DecorationHost, TheBoxIsLeftOutWhenTheConfigurationSaysSo) {
    HostScene s;
    // The host was built before this line and still has to obey it, so the setting is read at
    // drawing time.
    s.host.DrawSelectionBox = false;
    s.Selection().Add(*s.entity);
    EXPECT_EQ(s.Kinds(), (Kinds{"bars", "1", "2"}));
}

TEST(DecorationHost, ZoomedOutPastTheLimitShowsNoDecorations) {
    HostScene s;
    s.Selection().Add(*s.entity);
    Viewport& viewport = s.fixture.renderer->Viewport();
    // Raises the limit to twice the present zoom instead of zooming out, which leaves the zoom
    // below it. Only the decorations go; the box and the bars stay.
    viewport.SetMinZoom(viewport.Zoom() * 2);
    EXPECT_EQ(s.Kinds(), (Kinds{"box", "bars"}));
}

TEST(DecorationHost, TheTargetLineRunsThroughTheCurrentTargetsWhileTheDeveloperOptionsShowIt) {
    HostScene s;
    s.Selection().Add(*s.entity);
    const Int3Position first(6144, 4096, 0), second(6144, 8192, 0);
    // The order is in place before the options are switched on, so the first check fails to show a
    // line because of the options and nothing else.
    s.entity->QueueAction(false, std::make_shared<AimAction>(std::vector<Int3Position>{first, second}));
    EXPECT_EQ(s.Kinds(), (Kinds{"box", "bars", "1", "2"})) << "the options are off";

    s.Options().SetEnabled(true);
    s.Options().SetTargetLines(true);
    EXPECT_EQ(s.Kinds(), (Kinds{"box", "bars", "line", "line", "1", "2"}));
    std::vector<std::pair<Int3Position, Int3Position>> legs;
    for (const RenderablePtr& r : s.Render())
        if (const auto* line = dynamic_cast<const TargetLineItem*>(r.get())) {
            legs.emplace_back(line->Position(), line->End());
            EXPECT_EQ(line->Colour(), ArgbColor(DecorationHost::TargetLineColour));
            EXPECT_EQ(line->Thickness(), 1);
            EXPECT_EQ(line->EndSize(), 2);
        }
    const Int3Position centre = s.entity->CenterPosition();
    // Two stops make two legs: the path starts at the unit's centre, and each later leg begins
    // where the one before it ended.
    EXPECT_EQ(legs, (std::vector<std::pair<Int3Position, Int3Position>>{{centre, first}, {first, second}}));

    Compact compact;
    CompactLayoutSwitch::Install(&compact);
    EXPECT_EQ(s.Kinds(), (Kinds{"box", "bars", "1", "2"})) << "the compact layout";
    // compact is declared after s and so destroyed before it. It has to be taken out here, as the
    // reset in the scene's destructor would come too late.
    CompactLayoutSwitch::Install(nullptr);

    // The options are still on and the compact layout is out, so the missing lines are due to the
    // lost selection alone.
    s.Selection().Clear();
    EXPECT_EQ(s.Kinds(), (Kinds{"1"})) << "not selected";
}

TEST(DecorationHost, TargetLinePositionsNeedAnEntityInTheWorldWithAnOrder) {
    HostScene s;
    // Reads the sequence afresh at every call, so one lambda serves the idle, the ordered and the
    // removed unit.
    const auto positions = [&] {
        std::vector<Int3Position> all;
        for (const Int3Position& p : DecorationHost::TargetLinePositions(*s.entity)) all.push_back(p);
        return all;
    };
    EXPECT_TRUE(positions().empty()) << "idle";
    const Int3Position stop(2048, 2048, 0);
    s.entity->QueueAction(false, std::make_shared<AimAction>(std::vector<Int3Position>{stop}));
    EXPECT_EQ(positions(), (std::vector<Int3Position>{s.entity->CenterPosition(), stop}));
    s.fixture.renderer->World().RemoveEntity(*s.entity);
    EXPECT_TRUE(positions().empty()) << "out of the world";
}

TEST(DecorationHost, TheMarginIsMirroredInwardForTheCorner) {
    // For a margin of (3, 4) a right corner negates x and a bottom corner negates y. Top alone
    // uses only the vertical part, giving (0, 4), and the centre takes no margin.
    struct Case {
        std::string_view Position;
        Int2Pair Offset;
    } cases[] = {
        {DecorationHost::TopLeft, {3, 4}},     {DecorationHost::TopRight, {-3, 4}},
        {DecorationHost::BottomLeft, {3, -4}}, {DecorationHost::BottomRight, {-3, -4}},
        {DecorationHost::Top, {0, 4}},         {"centre", {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecorationHost::DecorationMarginOffset(c.Position, {3, 4}), c.Offset) << c.Position;
}

TEST(DecorationHost, TheAnchorsAreCornersAndHalvesOfTheDecorationRectangle) {
    HostScene s;
    const IntRect r = s.Host().DecorationRect(*s.entity, *s.fixture.renderer);
    // With an empty rectangle the corners and halves would coincide, and the comparisons below
    // could not tell them apart.
    ASSERT_GT(r.Width, 0);
    const WorldRenderer& renderer = *s.fixture.renderer;
    EXPECT_EQ(s.Host().AnchorPoint(*s.entity, renderer, DecorationHost::BottomRight),
              Int2Pair(r.X + r.Width, r.Y + r.Height));
    EXPECT_EQ(s.Host().AnchorPoint(*s.entity, renderer, DecorationHost::Top), Int2Pair(r.X + r.Width / 2, r.Y));
    EXPECT_EQ(s.Host().AnchorPoint(*s.entity, renderer, "middle"), Int2Pair(r.X + r.Width / 2, r.Y + r.Height / 2));

    // The mark at the top right is placed through the viewport, moved
    // inward by its margin.
    const Int2Pair corner = renderer.Viewport().WorldToScreenScaled(Int2Pair(r.X + r.Width, r.Y));
    const PointMark* mark = s.MarkOf(1);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->point, corner + Int2Pair(-3, 4));
}

TEST(DecorationHost, TheCentreOfAnOddWidthTakesTheTruncatedHalf) {
    // 86 x 239 world units are 5 x 7 pixels at 60 x 30 pixels a cell.
    HostScene s(WorldKind::Match, true, {86, 239});
    const IntRect r = s.Host().DecorationRect(*s.entity, *s.fixture.renderer);
    // Both sides have to be odd for the check below to show which way a half is rounded.
    ASSERT_EQ(r.Width, 5);
    ASSERT_EQ(r.Height, 7);
    // 5 / 2 gives 2 and 7 / 2 gives 3, so the point falls half a pixel short of the exact middle
    // on both axes.
    EXPECT_EQ(s.Host().AnchorPoint(*s.entity, *s.fixture.renderer, ""), Int2Pair(r.X + 2, r.Y + 3));
}

// The entity's first mark, the always-shown one.
Mark& MarkOn(SimEntity& entity) { return *entity.All<Mark>().begin(); }

TEST(DecorationComponent, BlinksByThePatternInPhasesOfTheInterval) {
    HostScene s;
    // The pattern is taken over when a mark is built. s.entity was made before this line, so its
    // mark stays steady although it shares the config.
    s.always.BlinkPattern = {1, 0};
    const std::shared_ptr<SimEntity> blinking = s.Make(s.viewer);
    SimulationWorld& world = s.fixture.renderer->World();
    for (int32_t frame = 0; frame < 20; ++frame) {
        world.SetFrameNumber(frame);
        // Each entry of the pattern lasts five frames and the pattern then repeats. Frame 7 is in
        // phase 7 / 5 = 1, entry 0, hidden; frame 12 is in phase 2, which wraps to entry 1, drawn.
        const bool drawn = frame < 5 || (frame >= 10 && frame < 15);
        EXPECT_EQ(MarkOn(*blinking).IsShown(*blinking), drawn) << "frame " << frame;
        EXPECT_EQ(MarkOn(*s.entity).IsShown(*s.entity), true) << "no pattern, frame " << frame;
    }
}

TEST(DecorationComponent, IsShownToTheRelationsItNames) {
    // Relation 4 takes in the viewer's own units and those of allies, 1 takes in hostile ones, and
    // 7 sets the remaining bit 2 as well, which reaches the neutral ones.
    struct Case {
        const char* Label;
        int32_t Relations;
        bool Own, Allied, Enemy, Neutral;
    } cases[] = {
        {"default", 4, true, true, false, false},
        {"enemies", 1, false, false, true, false},
        {"all", 7, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Each mask gets a scene of its own and is written before any of the compared units is
        // made.
        HostScene s;
        s.always.ShownToRelations = c.Relations;
        const struct {
            ParticipantObject* Owner;
            bool Shown;
        } owners[] = {{s.viewer, c.Own}, {s.ally, c.Allied}, {s.enemy, c.Enemy}, {s.neutral, c.Neutral}};
        for (const auto& o : owners) {
            const std::shared_ptr<SimEntity> e = s.Make(o.Owner);
            EXPECT_EQ(MarkOn(*e).IsShown(*e), o.Shown) << c.Label << ", " << o.Owner->InternalName();
        }
    }
    // Without a viewing participant everything is shown.
    HostScene s(WorldKind::Match, false);
    const std::shared_ptr<SimEntity> e = s.Make(nullptr);
    EXPECT_TRUE(MarkOn(*e).IsShown(*e));
}

TEST(DecorationComponent, TheFirstConditionThatHoldsChoosesTheOffsetAndThePattern) {
    HostScene s;
    // With the centre and no margin, nothing but the conditional offset can move the mark away
    // from the host's origin.
    s.always.Position = "centre";
    s.always.Margin = {};
    // The order of adding matters: when several conditions hold, the earliest entry wins.
    s.always.OffsetsByCondition.Add(FlagExpressionCache().Get("a"), {1, 1});
    s.always.OffsetsByCondition.Add(FlagExpressionCache().Get("b"), {2, 2});
    s.always.BlinkPattern = {1};
    s.always.BlinkPatternsByCondition.Add(FlagExpressionCache().Get("b"), {0});
    // A name is listed once for each use, offsets first and patterns after them, so b appears
    // twice.
    EXPECT_EQ(s.always.ReferencedFlagNames(), (std::vector<std::string>{"a", "b", "b"}));
    const std::shared_ptr<SimEntity> e = s.Make(s.viewer);
    Mark& mark = MarkOn(*e);
    EXPECT_EQ(mark.ActiveOffset(), Int2Pair(0, 0)) << "no condition holds";
    // The returned handle is kept because RevokeFlag needs it to take this grant back.
    const int32_t b = e->GrantFlag("b");
    EXPECT_EQ(mark.ActiveOffset(), Int2Pair(2, 2));
    // The pattern of b has the single entry 0, which hides the mark in every phase.
    EXPECT_EQ(mark.ActiveBlinkPattern(), std::vector<int32_t>{0});
    EXPECT_FALSE(mark.IsShown(*e));
    e->GrantFlag("a");
    EXPECT_EQ(mark.ActiveOffset(), Int2Pair(1, 1)) << "both hold: the first in the rules";
    e->RevokeFlag(b);
    // Flag a still holds but has no pattern of its own, so the unconditional {1} applies again.
    EXPECT_EQ(mark.ActiveBlinkPattern(), std::vector<int32_t>{1});

    // The offset moves the host's origin.
    const Int2Pair origin = s.Host().DecorationOrigin(*e, *s.fixture.renderer, "centre", {});
    std::vector<Int2Pair> points;
    for (const RenderablePtr& r : mark.Render(*e, *s.fixture.renderer, *e->GetOrDefault<BoundsDecorationHost>()))
        points.push_back(dynamic_cast<const PointMark&>(*r).point);
    EXPECT_EQ(points, std::vector<Int2Pair>{origin + Int2Pair(1, 1)});
}

TEST(DecorationComponent, ADeadEntityOrOneOutOfTheWorldYieldsNothing) {
    HostScene s;
    // Calls the mark's own Render without the host's ScreenRenderables, so a zero comes from the
    // component itself.
    const auto count = [&] {
        int n = 0;
        for (const RenderablePtr& r : MarkOn(*s.entity).Render(*s.entity, *s.fixture.renderer, s.Host())) {
            (void)r;
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(), 1);
    s.entity->GetOrDefault<Hurt>()->dead = true;
    EXPECT_EQ(count(), 0) << "dead";
    // Revived before the removal, so that the last zero cannot be put down to death.
    s.entity->GetOrDefault<Hurt>()->dead = false;
    s.fixture.renderer->World().RemoveEntity(*s.entity);
    EXPECT_EQ(count(), 0) << "out of the world";
}

TEST(DecorationComponent, APatternWithAnIntervalBelowOneIsRefusedWhenTheRulesLoad) {
    const auto rules = Testing::RulesWithWeapons({}, {});
    // The interval matters only if there is a pattern to step through, whether plain or
    // conditional. Without one even 0 is accepted, while 1 is the smallest value allowed with one.
    struct Case {
        const char* Label;
        int32_t Interval;
        std::vector<int32_t> Pattern;
        bool ConditionalPattern;
        bool Refused;
    } cases[] = {
        {"interval 0, no pattern", 0, {}, false, false},          {"interval 0, a pattern", 0, {1, 0}, false, true},
        {"interval 0, a conditional pattern", 0, {}, true, true}, {"interval -1, a pattern", -1, {1}, false, true},
        {"interval 1, a pattern", 1, {1, 0}, false, false},
    };
    for (const Case& c : cases) {
        // The check is called straight on a config, without a world, so only the interval and the
        // patterns decide the outcome.
        MarkConfig config;
        config.BlinkInterval = c.Interval;
        config.BlinkPattern = c.Pattern;
        if (c.ConditionalPattern) config.BlinkPatternsByCondition.Add(FlagExpressionCache().Get("a"), {1, 0});
        if (c.Refused)
            EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError) << c.Label;
        else
            EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{})) << c.Label;
    }
}

} // namespace DecorationHostTests
} // namespace Veltor::Common
