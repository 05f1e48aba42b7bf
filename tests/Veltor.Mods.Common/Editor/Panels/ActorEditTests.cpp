/*
 * Drives the actor edit panel and the session, change and action types beneath it against a small
 * editor world, checking how live edits, renames, cancelling, deleting and undo affect the placed
 * entities. The first three tests build an ActorEditSession by hand and feed its dirty changes to
 * the edit history, with no panel. Most of the later ones call Build, then Select, then press
 * controls as a user would, and look at the entity, the registry and the undo stack. Option values
 * live partly in the entity's definition and partly in a float shared with the fixture, so a test
 * can read them without going through the panel. The last test checks that the real rule
 * configurations offer editor options.
 */
#include "Veltor.Mods.Common/Editor/Actions/ActorEditAction.h"
#include "Veltor.Mods.Common/Editor/Panels/ActorEditPanel.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditSession.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditValue.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorIdChange.h"

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Data/IntegerInit.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorOverlayBrush.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Flags/VariantFlagValue.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransitionConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace ActorEditTests {

// Offers what it was given, and counts the requests.
class FakeOptions final : public ComponentConfig, public EditorOptionProvider {
public:
    explicit FakeOptions(std::vector<EditorOption> options) : options_(std::move(options)) {}
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const override {
        // The method is const in the interface, hence the mutable counter. A test reads it to
        // check that selecting an entity asks for its options once.
        ++Asked;
        return options_;
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Testing::Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeOptions>("ActorEditTestOptions")
                                          .Base<ComponentConfig>()
                                          .Interface<EditorOptionProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    mutable int32_t Asked = 0;

private:
    std::vector<EditorOption> options_;
};

// A flag kept as an IntegerInit of 1.
EditorCheckBoxOption ArmedBox(int32_t order) {
    EditorCheckBoxOption box;
    box.Label = "Armed";
    box.DisplayOrder = order;
    // A missing init and an init of 0 both read as unchecked, so a freshly placed entity starts
    // unarmed.
    box.Getter = [](const EntityInitValues& entity) {
        const IntegerInit* init = entity.GetOrDefault<IntegerInit>();
        return init != nullptr && init->Value() == 1;
    };
    // Earlier inits are removed first so that exactly one remains. Unchecking stores a 0 instead
    // of leaving the entity without an init; the getter reports both as false, so toggling on and
    // off ends at the value it began with.
    box.Setter = [](EntityInitValues& entity, bool value) {
        entity.RemoveAll<IntegerInit>();
        entity.Add(std::make_shared<IntegerInit>(value ? 1 : 0));
    };
    return box;
}

// A number kept outside the entity, between -10 and 10.
EditorSliderOption LevelSlider(int32_t order, std::shared_ptr<float> level) {
    EditorSliderOption slider;
    slider.Label = "Level";
    slider.DisplayOrder = order;
    slider.Minimum = -10.0f;
    slider.Maximum = 10.0f;
    slider.Ticks = 3;
    // Both lambdas share ownership of the float, so it stays valid after an entity record is
    // replaced or the fixture lets go of its own pointer.
    slider.Getter = [level](const EntityInitValues&) { return *level; };
    slider.Setter = [level](EntityInitValues&, float value) { *level = value; };
    return slider;
}

EditorTextDropDownOption ColourChoice(int32_t order) {
    EditorTextDropDownOption choice;
    choice.Label = "Colour";
    choice.DisplayOrder = order;
    // The drop-down lists these in insertion order: None at row 0, Red at row 1, Blue at row 2.
    // Tests pick rows by those indices.
    choice.Choices = [] {
        OrderedMap<std::string, std::string> choices;
        choices.Set("", "None");
        choices.Set("red", "Red");
        choices.Set("blue", "Blue");
        return choices;
    };
    // An entity without a flag value yields an empty string, which is the key of None, so a new
    // crate shows None.
    choice.CurrentChoice = [](const EntityInitValues& entity) {
        const VariantFlagValue* value = entity.GetOrDefault<VariantFlagValue>();
        return value != nullptr ? value->Value() : std::string();
    };
    // The old value goes first in every case. A missing or empty choice then adds nothing, so
    // going back to None leaves the entity with no VariantFlagValue at all instead of one holding
    // an empty string.
    choice.ChoiceChanged = [](EntityInitValues& entity, const std::optional<std::string>& value) {
        entity.RemoveAll<VariantFlagValue>();
        if (value && !value->empty()) entity.Add(std::make_shared<VariantFlagValue>(std::string(), *value));
    };
    return choice;
}

// Has no choices, getter or setter. The row test expects the panel to leave this kind of option
// out; with display order 0 it would otherwise come before the box, and the row indices used
// throughout would shift.
EditorDropDownOption NumberChoice(int32_t order) {
    EditorDropDownOption choice;
    choice.Label = "Stance";
    choice.DisplayOrder = order;
    return choice;
}

// The layout text below writes these three types without the Widget ending, as ActorEditList,
// ActorEditRow and ActorEditLabel, so a type name and its use in the layout have to change
// together.
const TypeInfo& ListType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScrollAreaControl>("ActorEditListWidget").Base<WidgetNode>().Creatable();
    return info;
}
const TypeInfo& RowType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ListRowControl>("ActorEditRowWidget").Base<ClickableControl>().Creatable();
    return info;
}
const TypeInfo& LabelType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextLabelControl>("ActorEditLabelWidget").Base<WidgetNode>().Creatable();
    return info;
}
void RegisterListTypes(TypeRegistry& registry) {
    registry.Add(ListType());
    registry.Add(RowType());
    registry.Add(LabelType());
}

// Layout of the list that a choice row opens: a scroll area with one row template that holds a
// label. It is served as ui/editor.yaml by the fixture's layouts member, and Caption later reads
// the label of each row made from it.
constexpr const char* ChoiceListLayout = "ActorEditList@LABEL_DROPDOWN_TEMPLATE:\n"
                                         "    Width: 100\n"
                                         "    Height: 500\n"
                                         "    Children:\n"
                                         "        ActorEditRow@OPTION_TEMPLATE:\n"
                                         "            Height: 30\n"
                                         "            Children:\n"
                                         "                ActorEditLabel@LABEL:\n"
                                         "                    Height: 30\n";

// The editor world with three placed entities: Crate of a kind with two
// option providers (a skipped number choice at 0, a box at 1; a colour
// choice at 1; a slider at 5), Barrel and Chest of a kind without any.
// The panel's widget sits two levels below the screen, beside the view.
class ActorEditTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        root.SetLoader(&layoutRegistry);
        // The options are given out of display order, and the box here shares order 1 with the
        // colour choice of the second provider. Correct rows therefore need a sort that is stable
        // across providers: box before colour, because first is listed before second.
        first = std::make_shared<FakeOptions>(
            std::vector<EditorOption>{LevelSlider(5, level), NumberChoice(0), ArmedBox(1)});
        second = std::make_shared<FakeOptions>(std::vector<EditorOption>{ColourChoice(1)});
        tw = std::make_unique<Testing::EditorToolWorld>(
            true, std::vector<std::shared_ptr<ComponentConfig>>{}, nullptr, "TileSize: 60,30\n",
            std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>>{
                {"crate", {first, second}}});
        crate = tw->Add("Crate", "crate", {3, 3});
        barrel = tw->Add("Barrel", "box", {5, 5});
        // No pointer to Chest is kept; no test edits it. It is simply a further record in the
        // registry.
        tw->Add("Chest", "box", {7, 7});
    }
    void TearDown() override {
        // The panel was built on references to the screen's widgets and the world, and it drops
        // its selection handler when destroyed, so it has to go before both of them.
        panel.reset();
        screen.reset();
        // Records follow their world's map: they go first.
        crate.reset();
        barrel.reset();
        tw.reset();
        // The layout registry is a member of this fixture and dies with it, so the root must not
        // keep pointing at it.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }

    // Creates a control, hands it to the parent and returns a plain reference. The local pointer
    // ends with the call, so the reference is good only as long as the parent keeps the child.
    template <class T>
    T& Add(std::string_view id, WidgetNode& parent, IntRect bounds = {0, 0, 100, 20}) {
        auto control = std::make_shared<T>();
        control->Id = std::string(id);
        control->Bounds = bounds;
        // Checked at compile time for each T, so one helper serves both text controls and plain
        // containers that have no such member.
        if constexpr (requires { control->FontName; }) control->FontName = "Regular";
        parent.AddChild(control);
        return *control;
    }

    // Builds the widget tree the panel expects and creates the panel last, once the ids it looks
    // up exist. Tests that use the panel must call this before Select. The bounds matter: the row
    // heights of 20, 30 and 25, the options height of 50, the error label height of 15 and the
    // buttons row at 100 are the inputs to the positions checked below.
    void Build() {
        screen = std::make_shared<ContainerWidget>();
        tw->view->Id = std::string(EditorWorldViewControl::WidgetId);
        screen->AddChild(tw->view);
        WidgetNode& widget = Add<ContainerWidget>("level", Add<ContainerWidget>("level", *screen));
        auto& content = Add<ContainerWidget>(ActorEditPanel::ContentId, widget);
        Add<TextLabelControl>(ActorEditPanel::TypeLabelId, content, {0, 0, 200, 20});
        Add<TextInputControl>(ActorEditPanel::IdFieldId, content);
        Add<TextLabelControl>(ActorEditPanel::ErrorLabelId, content, {0, 20, 200, 15});
        auto& options = Add<ContainerWidget>(ActorEditPanel::OptionsId, content, {0, 40, 200, 50});
        auto& check = Add<ContainerWidget>(ActorEditPanel::CheckRowTemplateId, options, {0, 0, 200, 20});
        Add<ToggleBoxControl>(ActorEditPanel::RowCheckBoxId, check);
        auto& slider = Add<ContainerWidget>(ActorEditPanel::SliderRowTemplateId, options, {0, 0, 200, 30});
        Add<TextLabelControl>(ActorEditPanel::RowLabelId, slider);
        Add<SliderControl>(ActorEditPanel::RowSliderId, slider);
        Add<TextInputControl>(ActorEditPanel::RowNumberFieldId, slider);
        auto& choice = Add<ContainerWidget>(ActorEditPanel::ChoiceRowTemplateId, options, {0, 0, 200, 25});
        Add<TextLabelControl>(ActorEditPanel::RowLabelId, choice);
        Add<ChoiceButtonControl>(ActorEditPanel::RowChoiceButtonId, choice);
        Add<ContainerWidget>(ActorEditPanel::ButtonsRowId, content, {0, 100, 200, 20});
        for (auto id : {ActorEditPanel::DeleteButtonId, ActorEditPanel::CancelButtonId, ActorEditPanel::OkButtonId})
            Add<ClickableControl>(id, content);
        // Plain pointers into the tree that screen owns; they are valid until TearDown releases
        // it.
        contentWidget = &content;
        optionsWidget = &options;
        panel = std::make_unique<ActorEditPanel>(widget, tw->w.World(), *tw->w.renderer);
    }

    // Selects through the tool, the same route a click in the map takes to the panel. The area
    // part is null, so this is an entity selection.
    void Select(std::shared_ptr<EditorPlacedEntity> record) {
        tw->tool->SetSelection(std::make_shared<const EditorSelection>(EditorSelection{nullptr, std::move(record)}));
    }
    template <class T>
    T& Control(std::string_view id) {
        return screen->GetByIdOrFail<T>(id);
    }
    TextInputControl& IdField() { return Control<TextInputControl>(ActorEditPanel::IdFieldId); }
    ClickableControl& Button(std::string_view id) { return Control<ClickableControl>(id); }
    bool OkDisabled() { return Button(ActorEditPanel::OkButtonId).IsDisabledNow(); }
    // Imitates typing: sets the text, raises the edit notification, then ticks the panel so that
    // the error label and the row positions are current when the test looks at them.
    void Type(std::string_view text) {
        IdField().SetText(text);
        IdField().OnTextEdited();
        panel->Tick();
    }
    // Uses at(), so a missing row fails the test with an exception instead of reading past the
    // end. For the crate the rows are 0 owner, 1 box, 2 colour and 3 slider.
    WidgetNode& Row(std::size_t i) { return *optionsWidget->Children().at(i); }
    template <class T>
    T& InRow(std::size_t i, std::string_view id) {
        return Row(i).GetByIdOrFail<T>(id);
    }
    // The list a row's drop-down opens, and one of its rows.
    WidgetNode& OpenList(ChoiceButtonControl& button) {
        // A list left open from before is dropped first, so the press opens a new one. The
        // returned reference belongs to the button and ends when its panel is removed, so fetch
        // the list again after reopening.
        button.RemovePanel();
        button.PressStarted(PointerInput{});
        return *button.AttachedPanel();
    }
    static ListRowControl& ListRow(WidgetNode& list, std::size_t i) {
        // Casting to a reference throws if the child is some other widget, so a wrong list
        // template shows up here and not as a strange later failure.
        return dynamic_cast<ListRowControl&>(*list.Children().at(i));
    }
    static std::string Caption(ListRowControl& row) {
        return row.GetByIdOrFail<TextLabelControl>(ActorEditPanel::ChoiceListLabelId).TextSource().value_or("");
    }
    // Reads the definition through a fresh option's getter, not through the panel, so a row that
    // shows a new value without writing it is caught. The order passed here has no effect on the
    // getter.
    bool Armed(const EditorPlacedEntity& entity) const { return ArmedBox(0).Getter(entity.Definition()); }
    std::string Colour(const EditorPlacedEntity& entity) const {
        return ColourChoice(0).CurrentChoice(entity.Definition());
    }

    // Declared before layoutRegistry, which is constructed from it. Members are initialised in
    // declaration order, so swapping the two would hand over an object that does not exist yet.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/editor.yaml", ChoiceListLayout}}, &RegisterListTypes};
    LayoutRegistry layoutRegistry{layouts};
    std::shared_ptr<float> level = std::make_shared<float>(0.0f);
    std::shared_ptr<FakeOptions> first;
    std::shared_ptr<FakeOptions> second;
    std::unique_ptr<Testing::EditorToolWorld> tw;
    std::shared_ptr<EditorPlacedEntity> crate;
    std::shared_ptr<EditorPlacedEntity> barrel;
    std::shared_ptr<ContainerWidget> screen;
    WidgetNode* contentWidget = nullptr;
    WidgetNode* optionsWidget = nullptr;
    std::unique_ptr<ActorEditPanel> panel;
};

TEST_F(ActorEditTest, ASessionIsCleanOnceEveryValueIsBackAndItsIdentifierDiffersByCaseToo) {
    ActorEditSession session(std::make_shared<bool>(false), tw->view->DefaultTool(), tw->Registry(), crate);
    // The writer does nothing because this test is only about comparing the current value with the
    // first one, the false given here.
    auto flag = std::make_shared<ActorEditValue<bool>>([](EditorPlacedEntity&, const bool&) {}, false);
    session.Add(flag);
    EXPECT_FALSE(session.HasChanges());
    flag->SetValue(true);
    EXPECT_TRUE(session.HasChanges());
    flag->SetValue(false);
    EXPECT_FALSE(session.HasChanges()) << "back at the first value";

    session.SetId("crate");
    EXPECT_TRUE(session.HasChanges()) << "letter case counts";
    // The flag is back at its first value, so the identifier is the one change left in the list.
    // It is also of the kind that waits for the commit, unlike option values, which are written
    // while editing.
    const std::vector<ActorEditSession::ChangePtr> dirty = session.DirtyChanges();
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_TRUE(dirty[0]->AppliesOnSave());
    session.SetId("Crate");
    EXPECT_FALSE(session.HasChanges());
    EXPECT_EQ(dirty.size(), 1u) << "a taken list stays as it was";
}

TEST_F(ActorEditTest, ACommittedRenameReplacesTheEntityAndItsUndoRestoresAndSelectsTheOldIdentifier) {
    auto reselecting = std::make_shared<bool>(false);
    ActorEditSession session(reselecting, tw->view->DefaultTool(), tw->Registry(), crate);
    bool written = false;
    auto flag =
        std::make_shared<ActorEditValue<bool>>([&written](EditorPlacedEntity&, const bool& v) { written = v; }, false);
    session.Add(flag);
    // SetValue does not call the writer, as the zero count in the next test shows. The variable is
    // therefore set by hand to stand for an edit already written live.
    written = true;
    flag->SetValue(true);
    session.SetId("crate");
    // Adding the action to the history also carries it out, so the rename has taken place by the
    // next statement.
    tw->history->Add(std::make_shared<ActorEditAction>(crate, session.DirtyChanges()));

    // Lookup ignores letter case: either spelling finds the record, whichever name it carries. The
    // checks therefore compare record pointers and Name() and do not rely on the lookup alone.
    EditorPlacedEntity* renamed = tw->Registry().FindByName("crate");
    ASSERT_NE(renamed, nullptr);
    EXPECT_NE(renamed, crate.get()) << "a new record";
    EXPECT_EQ(renamed->Name(), "crate");
    EXPECT_EQ(tw->Registry().Shared(*crate), nullptr) << "the old one left";
    EXPECT_EQ(tw->tool->Selection()->Entity.get(), renamed);
    EXPECT_FALSE(*reselecting);
    // The words after the verb are the entity's kind, the old identifier and the new one.
    EXPECT_EQ(tw->history->UndoStack.back()->Edit->Description(), "rename crate Crate crate");
    EXPECT_TRUE(written) << "values are not written again at the commit";

    // Undo does not bring the old record back but files another one under the old name, and it
    // writes the flag's first value, false. Pointers held from before an undo or redo no longer
    // name the current record.
    tw->history->Undo();
    EditorPlacedEntity* restored = tw->Registry().FindByName("Crate");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Name(), "Crate");
    EXPECT_NE(restored, renamed);
    EXPECT_EQ(tw->tool->Selection()->Entity.get(), restored);
    EXPECT_FALSE(written);
    tw->history->Redo();
    EXPECT_EQ(tw->Registry().FindByName("Crate")->Name(), "crate");
    EXPECT_TRUE(written);
}

TEST_F(ActorEditTest, ACommitWithoutANewIdentifierExecutesNothingAndKeepsTheEntitysText) {
    ActorEditSession session(std::make_shared<bool>(false), tw->view->DefaultTool(), tw->Registry(), crate);
    int32_t writes = 0;
    auto flag =
        std::make_shared<ActorEditValue<bool>>([&writes](EditorPlacedEntity&, const bool&) { ++writes; }, false);
    session.Add(flag);
    flag->SetValue(true);
    // This is the identifier the crate already has, so the dirty changes hold the flag alone and
    // the action has no reason to replace the record.
    session.SetId("Crate");
    auto action = std::make_shared<ActorEditAction>(crate, session.DirtyChanges());
    tw->history->Add(action);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(action->Entity(), crate);
    EXPECT_EQ(tw->Registry().FindByName("Crate"), crate.get());
    EXPECT_EQ(action->Description(), "edit crate Crate");
    // Committing wrote nothing. Undo then writes the first value and redo the new one, which makes
    // the two writes counted below.
    tw->history->Undo();
    tw->history->Redo();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(tw->Registry().FindByName("Crate"), crate.get());
}

TEST_F(ActorEditTest, OptionRowsFollowTheStableDisplayOrderAndTheButtonsFollowTheRows) {
    Build();
    Select(crate);
    EXPECT_EQ(first->Asked, 1);
    ASSERT_EQ(optionsWidget->Children().size(), 4u) << "owner, box, colour, slider; no number choice";
    EXPECT_EQ(InRow<TextLabelControl>(0, ActorEditPanel::RowLabelId).TextSource(),
              std::optional<std::string>(std::string(ActorEditPanel::OwnerCaptionKey)));
    EXPECT_EQ(InRow<ToggleBoxControl>(1, ActorEditPanel::RowCheckBoxId).LabelTextSource(),
              std::optional<std::string>("Armed"));
    EXPECT_EQ(InRow<TextLabelControl>(2, ActorEditPanel::RowLabelId).TextSource(),
              std::optional<std::string>("Colour"));
    EXPECT_EQ(InRow<TextLabelControl>(3, ActorEditPanel::RowLabelId).TextSource(), std::optional<std::string>("Level"));
    std::vector<int32_t> tops;
    for (const auto& row : optionsWidget->Children()) tops.push_back(row->Bounds.Y);
    // The owner row uses the choice template, so the heights are 25, 20, 25 and 30. Adding them up
    // gives tops of 0, 25, 45 and 70 and a total of 100.
    EXPECT_EQ(tops, (std::vector<int32_t>{0, 25, 45, 70}));
    EXPECT_EQ(optionsWidget->Bounds.Height, 100);
    EXPECT_EQ(panel->ButtonsRow().Bounds.Y, 150) << "down by 100 - 50";
    EXPECT_EQ(Control<TextLabelControl>(ActorEditPanel::TypeLabelId).TextSource(), std::optional<std::string>("crate"));

    // The shift is taken from the height the options had last: the buttons stood at 150 and the
    // options shrink from 100 to 25, so 150 - 75 = 75.
    Select(barrel);
    ASSERT_EQ(optionsWidget->Children().size(), 1u) << "the owner row alone";
    EXPECT_EQ(optionsWidget->Bounds.Height, 25);
    EXPECT_EQ(panel->ButtonsRow().Bounds.Y, 75) << "by the owner row's height less the last height";
}

TEST_F(ActorEditTest, TheIdentifierChecksShowTheirMessagesAndMoveTheRowsOnlyBetweenValidAndInvalid) {
    Build();
    Select(crate);
    auto& error = Control<TextLabelControl>(ActorEditPanel::ErrorLabelId);
    const int32_t rowsTop = optionsWidget->Bounds.Y;
    EXPECT_TRUE(OkDisabled()) << "nothing changed";

    // The steps from here on depend on each other: each one starts from the valid or invalid state
    // the step before it left. The duplicate check must skip the entity's own record, or a change
    // of letter case alone could not be entered.
    Type("cRATE");
    EXPECT_EQ(panel->Status(), ActorIdStatus::Valid) << "its own identifier in another case";
    EXPECT_EQ(panel->Session()->IdChange().NewId(), std::optional<std::string>("cRATE")) << "as typed";
    EXPECT_FALSE(OkDisabled());

    // Matches Barrel despite the letter case. Going from valid to invalid shows the label, 15
    // high, and pushes the options down by that much.
    Type("barrel");
    EXPECT_EQ(panel->Status(), ActorIdStatus::Duplicate);
    EXPECT_TRUE(error.IsShown());
    EXPECT_EQ(error.TextSource(), std::optional<std::string>(std::string(ActorEditPanel::DuplicateIdKey)));
    EXPECT_TRUE(OkDisabled());
    EXPECT_EQ(optionsWidget->Bounds.Y, rowsTop + 15) << "down by the error label";

    Type("  ");
    EXPECT_EQ(panel->Status(), ActorIdStatus::Empty);
    EXPECT_EQ(error.TextSource(), std::optional<std::string>(std::string(ActorEditPanel::EmptyIdKey)));
    EXPECT_EQ(optionsWidget->Bounds.Y, rowsTop + 15) << "one error to the other moves nothing";

    // Leaving the field with an invalid identifier puts the session back to the entity's own name
    // but leaves the typed text alone. After the next tick the message is gone and the rows are
    // back, though the field still holds blanks.
    IdField().OnFocusLost();
    EXPECT_EQ(IdField().Text(), "  ") << "the field keeps what was typed";
    EXPECT_EQ(panel->Session()->IdChange().NewId(), std::optional<std::string>("Crate"));
    EXPECT_FALSE(panel->Session()->HasChanges());
    panel->Tick();
    EXPECT_FALSE(error.IsShown());
    EXPECT_EQ(optionsWidget->Bounds.Y, rowsTop);
    EXPECT_TRUE(OkDisabled());

    Type("Crate2");
    EXPECT_FALSE(OkDisabled()) << "a valid new identifier";
}

TEST_F(ActorEditTest, OptionRowsWriteTheEntityLiveAndOkWaitsForAChange) {
    Build();
    Select(crate);
    auto& box = InRow<ToggleBoxControl>(1, ActorEditPanel::RowCheckBoxId);
    EXPECT_FALSE(box.CheckedSource());
    box.Activated();
    EXPECT_TRUE(Armed(*crate));
    EXPECT_TRUE(box.CheckedSource());
    EXPECT_FALSE(OkDisabled());
    // The entity now holds an init of 0 where it had none at first. The session compares the box's
    // value, false both times, so it counts as unchanged and OK is disabled again.
    box.Activated();
    EXPECT_FALSE(Armed(*crate));
    EXPECT_TRUE(OkDisabled()) << "toggled twice is clean";

    auto& slider = InRow<SliderControl>(3, ActorEditPanel::RowSliderId);
    auto& number = InRow<TextInputControl>(3, ActorEditPanel::RowNumberFieldId);
    EXPECT_EQ(slider.Minimum, -10.0f);
    EXPECT_EQ(slider.TickCount, 3);
    EXPECT_EQ(number.Text(), "0");
    struct Case {
        float Value;
        std::string_view Shown;
    };
    // The field shows the value cut toward zero while the slider keeps the fraction: 2.9 shows 2
    // and -2.9 shows -2, where rounding would give 3 and -3. The last case makes sure that -0.5
    // does not show as -0.
    for (const Case& c : {Case{2.9f, "2"}, Case{-2.9f, "-2"}, Case{-0.5f, "0"}}) {
        slider.SetValue(c.Value);
        EXPECT_EQ(number.Text(), c.Shown) << c.Value;
        EXPECT_EQ(*level, c.Value);
    }
    // 7 is accepted and the rest must leave it standing. The last two are there because common
    // float parsing reads inf as a number and takes 3 from the start of 3x.
    for (std::string_view typed : {"7", "abc", "inf", "3x"}) {
        number.SetText(typed);
        number.OnTextEdited();
    }
    EXPECT_EQ(*level, 7.0f) << "only the number moved the slider";
    number.SetText("25");
    number.OnTextEdited();
    EXPECT_EQ(*level, 10.0f) << "the slider holds its range";
    EXPECT_TRUE(number.OnEnterKey(KeyboardInput{}));

    auto& colour = InRow<ChoiceButtonControl>(2, ActorEditPanel::RowChoiceButtonId);
    EXPECT_EQ(colour.LabelTextSource(), std::optional<std::string>("None"));
    WidgetNode& colours = OpenList(colour);
    ASSERT_EQ(colours.Children().size(), 3u);
    EXPECT_EQ(Caption(ListRow(colours, 1)), "Red");
    EXPECT_TRUE(ListRow(colours, 0).SelectedCheck());
    ListRow(colours, 1).Activated();
    EXPECT_EQ(Colour(*crate), "red");
    EXPECT_EQ(colour.LabelTextSource(), std::optional<std::string>("Red"));

    auto& owner = InRow<ChoiceButtonControl>(0, ActorEditPanel::RowChoiceButtonId);
    EXPECT_EQ(owner.LabelTextSource(), std::optional<std::string>("Neutral"));
    WidgetNode& owners = OpenList(owner);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < owners.Children().size(); ++i) names.push_back(Caption(ListRow(owners, i)));
    EXPECT_EQ(names, (std::vector<std::string>{"Creeps", "Multi0", "Multi1", "Neutral"})) << "by name";
    EXPECT_TRUE(ListRow(owners, 3).SelectedCheck());
    ListRow(owners, 1).Activated();
    // The owner is kept in two places, the record's owner and the OwnerInit in its definition, and
    // a choice has to update both or they would disagree.
    EXPECT_EQ(crate->Owner().Name, std::optional<std::string>("Multi0"));
    EXPECT_EQ(crate->GetOrDefault<OwnerInit>()->InternalName, "Multi0");
    EXPECT_EQ(owner.LabelTextSource(), std::optional<std::string>("Multi0"));
    EXPECT_EQ(owner.LabelColourSource(), ArgbColor(0xFFFF0000));
}

TEST_F(ActorEditTest, CancelRestoresEveryLiveEditAndEndsTheSession) {
    Build();
    Select(crate);
    InRow<ToggleBoxControl>(1, ActorEditPanel::RowCheckBoxId).Activated();
    InRow<SliderControl>(3, ActorEditPanel::RowSliderId).SetValue(4.0f);
    // Row 2 is Blue in the colour list and Multi1 in the owner list, so both differ from the
    // crate's starting values.
    ListRow(OpenList(InRow<ChoiceButtonControl>(2, ActorEditPanel::RowChoiceButtonId)), 2).Activated();
    ListRow(OpenList(InRow<ChoiceButtonControl>(0, ActorEditPanel::RowChoiceButtonId)), 2).Activated();
    Type("Renamed");
    // Counted after the live edits, so the difference below comes from the cancel alone.
    const std::size_t entries = tw->Entries();

    Button(ActorEditPanel::CancelButtonId).Activated();
    EXPECT_FALSE(Armed(*crate));
    EXPECT_EQ(*level, 0.0f);
    EXPECT_EQ(Colour(*crate), "");
    EXPECT_EQ(crate->Owner().Name, std::optional<std::string>("Neutral"));
    EXPECT_EQ(tw->Registry().FindByName("Crate"), crate.get()) << "an identifier never applied replaces nothing";
    EXPECT_EQ(panel->Session(), nullptr);
    EXPECT_EQ(tw->tool->Selection()->Entity, nullptr);
    EXPECT_EQ(tw->Entries(), entries + 1) << "the cleared selection alone";

    // A later edit of another entity reverts nothing of the cancelled one.
    crate->EditDefinition([](EntityInitValues& definition) { ArmedBox(0).Setter(definition, true); });
    Select(barrel);
    EXPECT_TRUE(Armed(*crate));
}

TEST_F(ActorEditTest, SelectingAnotherEntityRevertsTheFirstsEditsAndKeepsTheNewSelection) {
    Build();
    Select(crate);
    InRow<ToggleBoxControl>(1, ActorEditPanel::RowCheckBoxId).Activated();
    Type("Renamed");
    // Changing the selection acts like a cancel for the open session: the box is reverted and the
    // typed name is dropped. It must not clear the selection as the Cancel button does, or the
    // barrel just chosen would be lost.
    Select(barrel);
    EXPECT_FALSE(Armed(*crate));
    EXPECT_EQ(tw->Registry().FindByName("Crate"), crate.get());
    EXPECT_EQ(tw->tool->Selection()->Entity, barrel) << "the user's choice stays selected";
    EXPECT_EQ(panel->Session()->Entity(), barrel);
    EXPECT_EQ(IdField().Text(), "Barrel");
}

TEST_F(ActorEditTest, DeleteEndsTheSessionSoNothingFilesACopyOfTheDeletedEntity) {
    Build();
    Select(crate);
    // Leaves a rename pending, so the session has something it could still revert or apply after
    // the entity is gone.
    Type("Renamed");
    const std::size_t records = tw->Registry().Records().size();
    Button(ActorEditPanel::DeleteButtonId).Activated();
    EXPECT_EQ(panel->Session(), nullptr);
    EXPECT_EQ(tw->Registry().FindByName("Crate"), nullptr);
    // The selection change is the moment a leftover session would be reverted, so the registry is
    // checked again after it for both the old and the typed name.
    Select(barrel);
    EXPECT_EQ(tw->Registry().FindByName("Crate"), nullptr);
    EXPECT_EQ(tw->Registry().FindByName("Renamed"), nullptr);
    EXPECT_EQ(tw->Registry().Records().size(), records - 1);
    EXPECT_EQ(tw->tool->Selection()->Entity, barrel);
}

TEST_F(ActorEditTest, OkAddsOneEditOwningItsChangesWhoseUndoAndRedoOutliveThePanel) {
    Build();
    Select(crate);
    InRow<ToggleBoxControl>(1, ActorEditPanel::RowCheckBoxId).Activated();
    Type("Renamed");
    const std::size_t entries = tw->Entries();
    Button(ActorEditPanel::OkButtonId).Activated();
    EXPECT_EQ(tw->Entries(), entries + 2) << "the edit and the cleared selection";
    auto* action = dynamic_cast<ActorEditAction*>(tw->history->UndoStack.at(entries + 1)->Edit.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Changes().size(), 2u) << "the identifier and the box";
    EXPECT_EQ(panel->Session(), nullptr);
    EXPECT_EQ(tw->tool->Selection()->Entity, nullptr);
    EditorPlacedEntity* renamed = tw->Registry().FindByName("Renamed");
    ASSERT_NE(renamed, nullptr);
    EXPECT_TRUE(Armed(*renamed));
    EXPECT_EQ(tw->Registry().FindByName("Crate"), nullptr);

    const std::size_t handlers = tw->tool->SelectionChanged().Count();
    // From here the history has to work without the panel: the action owns its changes, and the
    // destroyed panel has taken its selection handler off the tool.
    panel.reset();
    EXPECT_EQ(tw->tool->SelectionChanged().Count(), handlers - 1);
    // The first undo takes back the cleared selection and the second the edit itself. The edit is
    // the older of the two, so the single redo further down is enough to bring Renamed back.
    tw->history->Undo();
    tw->history->Undo();
    EditorPlacedEntity* restored = tw->Registry().FindByName("Crate");
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(Armed(*restored));
    EXPECT_EQ(tw->tool->Selection()->Entity.get(), restored);
    tw->history->Redo();
    ASSERT_NE(tw->Registry().FindByName("Renamed"), nullptr);
    EXPECT_TRUE(Armed(*tw->Registry().FindByName("Renamed")));
}

TEST_F(ActorEditTest, DeleteRemovesTheEntityAsOneEditAndAnAreaSelectionStaysSelected) {
    Build();
    EXPECT_TRUE(optionsWidget->Children().empty()) << "the row templates leave the list";
    EXPECT_FALSE(contentWidget->IsShown());
    Select(barrel);
    EXPECT_TRUE(contentWidget->IsShown());
    EXPECT_EQ(IdField().Text(), "Barrel");
    // The cursor sits behind the last of the six letters of Barrel.
    EXPECT_EQ(IdField().CursorPosition, 6);
    // The entity stays selected while another tool is active, but the panel's content is hidden
    // until the default tool is back.
    tw->view->SetCurrentTool(std::make_shared<EditorOverlayBrush>(*tw->view, 1, *tw->w.renderer));
    EXPECT_FALSE(contentWidget->IsShown()) << "only while selecting";
    tw->view->ClearTool();

    const std::size_t before = tw->Entries();
    Button(ActorEditPanel::DeleteButtonId).Activated();
    EXPECT_EQ(tw->Entries(), before + 1);
    EXPECT_EQ(tw->Registry().FindByName("Barrel"), nullptr);
    EXPECT_FALSE(contentWidget->IsShown());
    // An area selection carries no entity. The panel has nothing to edit then, and it must not
    // answer by clearing the selection.
    tw->tool->SetSelection(std::make_shared<const EditorSelection>(
        EditorSelection{std::make_shared<const ::Veltor::CellRegion>(0, PackedCell(1, 1), PackedCell(2, 2)), nullptr}));
    EXPECT_NE(tw->tool->Selection()->Area, nullptr) << "an area selection stays selected";
}

TEST_F(ActorEditTest, TheRulesConfigurationsWithEditorOptionsAreOptionProvidersOfTheirKinds) {
    const std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<HealthConfig>(),
                                                                std::make_shared<TwoPhaseTransitionConfig>(),
                                                                std::make_shared<VariantFlagComponentConfig>(),
                                                                std::make_shared<AutoTargetConfig>(),
                                                                std::make_shared<GroundMoverConfig>(),
                                                                std::make_shared<AirMoverConfig>(),
                                                                std::make_shared<RotatingMountConfig>()};
    for (const auto& config : configs) {
        // Each configuration gets a kind of its own, so a count of one can come from that
        // configuration alone, and the failure text names it.
        const std::shared_ptr<const EntityDescriptor> kind = EntityDescriptor::FromConfigs("kind", {config});
        EXPECT_EQ(kind->Configs().All<EditorOptionProvider>().size(), 1u) << config->Type().Name();
    }
    // Index 0 is the health configuration, so it has to stay first in the list above. The size is
    // asserted before options[0] is read, because an empty list would make that access invalid.
    const std::shared_ptr<const EntityDescriptor> kind = EntityDescriptor::FromConfigs("kind", {configs[0]});
    const std::vector<EditorOption> options =
        kind->Configs().All<EditorOptionProvider>()[0]->EditorOptionsFor(*kind, *tw->w.renderer);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<EditorSliderOption>(options[0])) << "the health slider";
}

} // namespace ActorEditTests
} // namespace Veltor::Common
