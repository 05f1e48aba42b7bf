/*
 * Checks how a tooltip panel turns the hover state of a viewport control into label texts, a flag
 * and a size. The fixture builds the child widgets the panel looks up, then the panel itself, and
 * the tests set the hover state by hand. Whether the tooltip shows is asked directly, while texts
 * and sizes are read after host.DrawCallback has run the layout pass. With the fake font a text is
 * as wide as it has characters, so the expected widths can be counted out.
 */
#include "Veltor.Mods.Common/UI/WorldView/WorldTooltipPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityTooltip.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/WorldTooltipProvider.h"
#include "Veltor.Mods.Common/Markers/ExtraTooltipSource.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {
namespace WorldTooltipPanelTests {

using LayoutTesting::Child;

// Names its entity "Tank/<relation>".
class RelationTip final : public Object, public EntityTooltip {
public:
    // Visible to everyone, so what differs between the tests comes from the two owner flags and
    // the relation.
    bool IsTooltipVisible(const SimEntity&, const ParticipantObject*) const override { return true; }
    std::string TooltipText(const SimEntity&) const override { return "Tank"; }
    // The number in the text shows which relation the panel passed: 4 for the viewer's own and an
    // ally's units, 1 for an enemy's, 0 without an owner.
    std::string NameFor(const SimEntity&, int32_t relation) const override { return fmt::format("Tank/{}", relation); }
    bool ShowsOwner(const SimEntity&) const override { return showsOwner; }
    bool HidesOwner(const SimEntity&) const override { return hidesOwner; }
    // The description names the tooltip interface in addition to the C++ base class. It is a local
    // static, so it is made once, on the first call.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RelationTip>("WorldTooltipTestTip").Interface<EntityTooltip>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // The owner line needs showsOwner to be true and hidesOwner to be false; the tests turn off
    // one or the other.
    bool showsOwner = true;
    bool hidesOwner = false;
};

// One line of extra text whose visibility is fixed when it is made. An entity can carry several,
// and the panel joins them.
class ExtraLine final : public Object, public ExtraTooltipSource {
public:
    // Inside the parentheses the names mean the parameters, outside them the members, so the text
    // is moved from the argument.
    ExtraLine(std::string text, bool visible) : text(std::move(text)), visible(visible) {}
    // Without a viewer nothing is shown, even when the line was made visible.
    bool IsVisibleTo(const ParticipantObject* viewer) const override { return visible && viewer != nullptr; }
    std::string Text() const override { return text; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ExtraLine>("WorldTooltipTestExtra").Interface<ExtraTooltipSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::string text;
    bool visible;
};

// Gives a hover text that belongs to the world and not to an entity, so there is no owner to show.
class Notice final : public Object, public WorldTooltipProvider {
public:
    bool IsTooltipVisible(Int2Pair, const ParticipantObject*) const override { return true; }
    std::string TooltipText() const override { return "Storm ahead"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Notice>("WorldTooltipTestNotice").Interface<WorldTooltipProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Every character one unit wide, lines 10 high. The name label sits at X 4,
// the owner label at X 60; the tooltip is 40 high with the owner line and 24
// without; the extra label lies at Y 30 as laid out (14 in the short layout)
// and is 10 high.
class WorldTooltipTest : public ::testing::Test {
protected:
    // The order matters: the faction is set before the world starts, and the panel comes last
    // because its constructor throws when a child it looks up is missing.
    WorldTooltipTest() {
        w.viewerFaction = "allies";
        w.Start();
        // The widths start at 0 since the layout pass works out the name label's width. X and Y
        // are what the expected sizes are built from.
        for (auto [id, bounds] : {std::pair{WorldTooltipPanel::NameLabelId, IntRect{4, 0, 0, 10}},
                                  std::pair{WorldTooltipPanel::OwnerLabelId, IntRect{60, 12, 0, 10}},
                                  std::pair{WorldTooltipPanel::ExtraLabelId, IntRect{4, 30, 0, 10}}}) {
            auto label = Child<TextLabelControl>(*widget, id, bounds);
            label->FontName = "F";
            // Kept in the order name, owner, extra, which the tests rely on when they index the
            // list.
            labels.push_back(label);
        }
        flag = Child<PictureControl>(*widget, WorldTooltipPanel::FlagImageId);
        // These two containers matter for their heights alone: 40 for the tooltip with an owner
        // line, 24 without.
        Child<ContainerWidget>(*widget, WorldTooltipPanel::TallHeightId, {0, 0, 0, 40});
        Child<ContainerWidget>(*widget, WorldTooltipPanel::ShortHeightId, {0, 0, 0, 24});
        panel = std::make_unique<WorldTooltipPanel>(*widget, host, w.World(), *hover);
    }
    // Each call adds another unit and points the hover at it; units from earlier calls stay in the
    // world. The world owns the unit, so the pointer returned is for looking at.
    SimEntity* Hovered(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts) {
        SimEntity* entity = w.Unit(owner, {1536, 1536, 0}, std::move(parts));
        hover->SetHoverKind(WorldViewportControl::EntityHover);
        hover->SetHoverEntity(entity);
        return entity;
    }
    // Unique pointers cannot be listed in a vector's braces, as that would copy them, so this
    // moves them in one by one and leaves out the empty ones.
    static std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<Object> a, std::unique_ptr<Object> b = {},
                                                      std::unique_ptr<Object> c = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        // Goes over the addresses of the parameters, so each object is moved out of the parameter
        // itself.
        for (auto* p : {&a, &b, &c})
            if (*p) parts.push_back(std::move(*p));
        return parts;
    }

    RulesWorld w;
    UiTesting::FakeFonts fonts;
    // Refers to a face inside fonts, which therefore has to be declared first.
    UiTesting::FakeFace& face = fonts.Add("F");
    TooltipHostControl host;
    // The renderer getter returns null and the clock stands still: the control is not ticked here
    // and serves as a holder of hover state.
    std::shared_ptr<WorldViewportControl> hover = std::make_shared<WorldViewportControl>(
        [] { return static_cast<WorldRenderer*>(nullptr); }, WorldViewportControl::Settings{},
        [] { return int64_t{0}; }, std::make_shared<UiTesting::FakeKeyBindings>());
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<TextLabelControl>> labels; // name, owner, extra
    std::shared_ptr<PictureControl> flag;
    // Declared last and so destroyed first, while the widget, the host and the hover control it
    // was given still exist.
    std::unique_ptr<WorldTooltipPanel> panel;
};

TEST_F(WorldTooltipTest, NothingToShowHidesTheTooltipAndThePassDoesNothing) {
    // An odd size that no layout would produce, so a pass that touched the bounds would be
    // noticed.
    widget->Bounds = {0, 0, 77, 33};
    for (int32_t kind : {WorldViewportControl::NoHover, WorldViewportControl::HiddenGroundHover}) {
        hover->SetHoverKind(kind);
        EXPECT_FALSE(widget->IsShown()) << kind;
        host.DrawCallback();
        // No text measured means that the pass stopped before any layout work.
        EXPECT_EQ(face.measures, 0) << kind;
        EXPECT_EQ(widget->Bounds, IntRect(0, 0, 77, 33)) << kind;
    }
    hover->SetHoverKind(WorldViewportControl::ProviderHover);
    // The kind alone decides this; no provider has been set yet.
    EXPECT_TRUE(widget->IsShown());
    // A view gone since shows nothing.
    hover.reset();
    // The panel was given a reference, yet it has to notice that the control is gone instead of
    // reading through it.
    EXPECT_FALSE(widget->IsShown());
    host.DrawCallback();
    EXPECT_EQ(face.measures, 0);
}

TEST_F(WorldTooltipTest, TheNameFollowsTheRelationAndTheOwnerLineShowsUnlessHidden) {
    // Set before the passes so that the owner label's colour can be checked against it at the end.
    w.viewer->SetCurrentColour(ArgbColor(0xFF00FF00u));
    struct Case {
        ParticipantObject* owner;
        bool hides;
        std::string name;
        bool owned;
    } cases[] = {
        {w.viewer, false, "Tank/4", true},
        {w.ally, false, "Tank/4", true},
        {w.enemy, true, "Tank/1", false},
        // No owner: no relation and no owner line.
        {nullptr, false, "Tank/0", false},
    };
    for (const Case& c : cases) {
        auto tip = std::make_unique<RelationTip>();
        tip->hidesOwner = c.hides;
        Hovered(c.owner, Parts(std::move(tip)));
        host.DrawCallback();
        EXPECT_EQ(labels[0]->TextSource(), c.name);
        EXPECT_EQ(panel->ShowOwner(), c.owned) << c.name;
        EXPECT_EQ(labels[1]->IsShown(), c.owned) << c.name;
        EXPECT_EQ(flag->IsShown(), c.owned) << c.name;
        // "Tank/4" and the other names in the table are six characters long.
        EXPECT_EQ(labels[0]->Bounds.Width, 6);
        EXPECT_EQ(widget->Bounds.Height, c.owned ? 40 : 24) << c.name;
        // The owner line is wider than the name: its label's X, the owner's
        // (empty) name and the name label's X.
        EXPECT_EQ(widget->Bounds.Width, c.owned ? 64 : 6 + 8) << c.name;
    }
    // The last row had no owner, so a unit of the viewer is hovered once more before the colour
    // and the flag are read.
    Hovered(w.viewer, Parts(std::make_unique<RelationTip>()));
    host.DrawCallback();
    EXPECT_EQ(labels[1]->TextColourSource(), ArgbColor(0xFF00FF00u));
    // The flag is looked up by the owner's faction, which the fixture set before starting the
    // world.
    EXPECT_EQ(flag->ImageNameSource(), "allies");
    EXPECT_EQ(flag->ImageCollectionSource(), std::string(WorldTooltipPanel::FlagCollection));
}

TEST_F(WorldTooltipTest, VisibleExtraLinesAreJoinedAndMoveWithTheOwnerLine) {
    auto tip = std::make_unique<RelationTip>();
    // The tip moves into the entity below, but the object stays where it is, so this reference can
    // still change it between two passes.
    RelationTip& tipRef = *tip;
    tip->showsOwner = false;
    Hovered(w.viewer, Parts(std::move(tip), std::make_unique<ExtraLine>("Sell: 500", true),
                            std::make_unique<ExtraLine>("Power: 20 of 40", true)));
    host.DrawCallback();
    EXPECT_EQ(labels[2]->TextSource(), "Sell: 500\nPower: 20 of 40");
    // "Power: 20 of 40" has 15 characters and outgrows both "Sell: 500" with 9 and the name with 4
    // to 6.
    EXPECT_EQ(labels[0]->Bounds.Width, 15) << "the widest extra line";
    EXPECT_EQ(widget->Bounds.Width, 15 + 8);
    // The short height, 10 for each of the two lines, and 10 more that come once however many
    // lines there are: 54.
    EXPECT_EQ(widget->Bounds.Height, 24 + 20 + 10);
    // The laid-out 30 less the 16 by which the short tooltip is lower than the tall one.
    EXPECT_EQ(labels[2]->Bounds.Y, 14) << "the short layout's top";

    tipRef.showsOwner = true;
    host.DrawCallback();
    EXPECT_EQ(widget->Bounds.Height, 40 + 20 + 10);
    // Back at 30 after a pass that had put it at 14: the position has to come from the original
    // layout, or it would drift from pass to pass.
    EXPECT_EQ(labels[2]->Bounds.Y, 30);

    // A source the viewer may not read adds nothing, not even a separator.
    Hovered(w.viewer, Parts(std::make_unique<RelationTip>(), std::make_unique<ExtraLine>("Hidden", false),
                            std::make_unique<ExtraLine>("Shown", true)));
    host.DrawCallback();
    EXPECT_EQ(panel->ExtraText(), "Shown");
    // One line counts, not two: 40, 10 for the line and 10 once, so 60.
    EXPECT_EQ(widget->Bounds.Height, 40 + 10 + 10);
}

TEST_F(WorldTooltipTest, ATextHoverHasNoOwnerLineAndTheShortHeight) {
    // Starts from a tooltip with owner line and extra text, so the checks below show that the next
    // pass clears both.
    Hovered(w.viewer, Parts(std::make_unique<RelationTip>(), std::make_unique<ExtraLine>("Sell: 500", true)));
    host.DrawCallback();
    ASSERT_TRUE(panel->ShowOwner());
    // The hover control is given the address of this local, so it has to live through the pass
    // below.
    Notice notice;
    hover->SetHoverKind(WorldViewportControl::ProviderHover);
    hover->SetHoverProvider(&notice);
    host.DrawCallback();
    EXPECT_EQ(labels[0]->TextSource(), "Storm ahead");
    EXPECT_FALSE(panel->ShowOwner());
    EXPECT_FALSE(labels[1]->IsShown());
    EXPECT_EQ(panel->ExtraText(), "");
    EXPECT_EQ(widget->Bounds.Height, 24);
    // "Storm ahead" is 11 characters wide, with 4 on either side.
    EXPECT_EQ(widget->Bounds.Width, 11 + 8);
}

TEST_F(WorldTooltipTest, AFrozenImageNamesItsEntityByTheOwnerItWasSeenWith) {
    auto tip = std::make_unique<RelationTip>();
    tip->showsOwner = false;
    // Owned by the enemy at this point, which is the owner the image will remember.
    SimEntity* tank =
        w.Unit(w.enemy, {1536, 1536, 0}, Parts(std::move(tip), std::make_unique<ExtraLine>("Sell: 500", true)));
    const MapCoord explored[] = {PackedCell(1, 1, 0).ToMapCoord(*w.World().Map())};
    w.visibility->ExploreCells(explored);
    // The explored cells are applied to the viewer here, before the image is built over the same
    // cell.
    w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    const ProjectedMapCoord footprint[] = {ProjectedMapCoord(explored[0])};
    auto image = std::make_shared<FrozenImage>(tank->shared_from_this(), nullptr, footprint, *w.viewer, false);
    // Takes in the owner of this moment, so it must run before the tank changes hands below.
    image->Refresh();
    // Taken over since the viewer last saw it.
    tank->SetOwner(w.ally);
    hover->SetHoverKind(WorldViewportControl::FrozenImageHover);
    hover->SetHoverFrozen(image);
    host.DrawCallback();
    // Relation 1 is the enemy's. Had the panel asked the tank for its present owner, the ally, the
    // name would end in 4.
    EXPECT_EQ(panel->NameText(), "Tank/1");
    EXPECT_EQ(panel->ExtraText(), "Sell: 500");
    EXPECT_FALSE(panel->ShowOwner());
    EXPECT_EQ(widget->Bounds.Height, 24 + 10 + 10);
}

TEST_F(WorldTooltipTest, MissingChildrenAreLookupErrors) {
    // Each round leaves out one child and adds the rest, so the error can only come from the one
    // that is missing.
    for (std::string_view id : {WorldTooltipPanel::FlagImageId, WorldTooltipPanel::ShortHeightId}) {
        auto bare = std::make_shared<ContainerWidget>();
        for (std::string_view other :
             {WorldTooltipPanel::NameLabelId, WorldTooltipPanel::OwnerLabelId, WorldTooltipPanel::ExtraLabelId})
            Child<TextLabelControl>(*bare, other)->FontName = "F";
        if (id != WorldTooltipPanel::FlagImageId) Child<PictureControl>(*bare, WorldTooltipPanel::FlagImageId);
        Child<ContainerWidget>(*bare, WorldTooltipPanel::TallHeightId);
        if (id != WorldTooltipPanel::ShortHeightId) Child<ContainerWidget>(*bare, WorldTooltipPanel::ShortHeightId);
        EXPECT_THROW(WorldTooltipPanel(*bare, host, w.World(), *hover), InvalidOperationError) << id;
    }
}

} // namespace WorldTooltipPanelTests
} // namespace Veltor::Common::Testing
