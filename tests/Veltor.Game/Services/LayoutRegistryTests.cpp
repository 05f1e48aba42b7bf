/*
 * Builds widgets from layout text and checks what a LayoutRegistry makes of it: definition names,
 * field values, children, logic objects, error messages, the depth limit and window layout. The
 * probe classes are registered with the test content, and ProbeWidget writes its initialisation
 * steps to a shared log, so that a test can compare their order as plain text. The log and the
 * single WidgetRoot outlive a test, so the fixture clears the log and resets the root before a
 * test starts and resets the root again when it ends.
 */
#include "Veltor.Game/Services/LayoutRegistry.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Services/WidgetLogicService.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Widgets/TestLayoutContent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

// Widget and logic classes a layout may name.
namespace Veltor::LayoutTest {

// The list is created on first use and shared by the whole program, so entries pile up until the
// fixture clears them.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Tells three states apart: "absent" when the table has no settings key, "none" when the key holds
// a null pointer, and otherwise the pairs in a row, such as "Music=one;".
std::string SettingsText(const WidgetArgs& args) {
    const std::any* held = args.Find(WidgetArgKeys::LogicSettings);
    if (held == nullptr) return "absent";
    // The type must match the stored one exactly, const included, or any_cast throws
    // std::bad_any_cast.
    auto settings = std::any_cast<std::shared_ptr<const WidgetLogicSettings>>(*held);
    if (settings == nullptr) return "none";
    std::string text;
    for (const auto& [key, node] : *settings) text += key + "=" + std::string(node.Value().View()) + ";";
    return text;
}

// Logs its initialisation steps; Size is a field of its own.
class ProbeWidget : public WidgetNode {
public:
    int32_t Size = 0;
    // Kept only so that a test can compare addresses. The table belongs to the caller and may be
    // gone later, so don't read through this pointer.
    const WidgetArgs* postArgs = nullptr;

    static const TypeInfo& StaticType() {
        // The description is made on the first call and reused after that. Base marks the class as
        // a widget, and Field lets layout text set Size by name.
        static const TypeInfo& info = TypeInfo::Describe<ProbeWidget>("ProbeWidget")
                                          .Base<WidgetNode>()
                                          .Field("Size", &ProbeWidget::Size)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Writes down the number of children so that the log proves this step runs before any child is
    // attached.
    void Initialize(WidgetArgs& args) override {
        Log().push_back(fmt::format("init {} children={} content={}", Id.value_or("-"), Children().size(),
                                    args.Contains(WidgetArgKeys::Content)));
    }
    void PostInitialize(WidgetArgs& args) override {
        // Logged before the base class runs its own step, so the line shows the table as it was
        // handed in.
        Log().push_back(
            fmt::format("post {} children={} settings={}", Id.value_or("-"), Children().size(), SettingsText(args)));
        postArgs = &args;
        WidgetNode::PostInitialize(args);
    }
};

// Built with the widget and the settings it is made for.
class RecordLogic : public WidgetLogic {
public:
    RecordLogic(WidgetNode& widget, std::shared_ptr<const WidgetLogicSettings> settings)
        : Widget(&widget), Settings(std::move(settings)) {}
    static std::unique_ptr<RecordLogic> Make(WidgetNode& widget, std::shared_ptr<const WidgetLogicSettings> settings) {
        return std::make_unique<RecordLogic>(widget, std::move(settings));
    }
    static const TypeInfo& StaticType() {
        // The argument names are listed in the order of Make's parameters: the widget first, then
        // its settings.
        static const TypeInfo& info = TypeInfo::Describe<RecordLogic>("RecordLogic")
                                          .Base<WidgetLogic>()
                                          .Constructor({"widget", "logicSettings"}, &RecordLogic::Make);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Not owned. The widget holds its logic objects, so it is the one that decides how long they
    // live.
    WidgetNode* Widget;
    std::shared_ptr<const WidgetLogicSettings> Settings;
};

// A class whose name ends like a widget's but that is none; it must never
// be made from layout text.
class GadgetWidget : public Object {
public:
    GadgetWidget() { ++made; }
    // Counts constructions over the whole run and is never set back, so a GadgetWidget made
    // anywhere in the program would upset the check for zero.
    static inline int made = 0;
    static const TypeInfo& StaticType() {
        // Creatable but without a WidgetNode base, so when layout text is refused this class, it
        // is because of its kind and not because it could not be made.
        static const TypeInfo& info = TypeInfo::Describe<GadgetWidget>("GadgetWidget").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A rules control: its layout key drops the "Control" suffix.
class KnobControl : public WidgetNode {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<KnobControl>("KnobControl").Base<WidgetNode>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A widget class with neither suffix: its layout key is its whole name.
class DialStrip : public WidgetNode {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DialStrip>("DialStrip").Base<WidgetNode>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Named like a logic class, but no WidgetLogic.
class StrayLogic : public Object {
public:
    static const TypeInfo& StaticType() {
        // Creatable as well, so only the missing WidgetLogic base can be the reason for refusing
        // it.
        static const TypeInfo& info = TypeInfo::Describe<StrayLogic>("StrayLogic").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// GadgetWidget and StrayLogic are registered on purpose. If they were left out, the tests would
// only show that unknown names fail, not that a known class of the wrong kind does.
void RegisterTestTypes(TypeRegistry& registry) {
    registry.Add<ProbeWidget>();
    registry.Add<RecordLogic>();
    registry.Add<GadgetWidget>();
    registry.Add<KnobControl>();
    registry.Add<DialStrip>();
    registry.Add<StrayLogic>();
}

} // namespace Veltor::LayoutTest

namespace Veltor {
namespace LayoutRegistryTests {

using LayoutTest::Log;
using LayoutTest::ProbeWidget;
using LayoutTest::RecordLogic;
using Veltor::Testing::TestLayoutContent;

struct LayoutRegistryTest : ::testing::Test {
    LayoutRegistryTest() {
        Log().clear();
        WidgetRoot::Instance().Reset();
    }
    // Tests give the root the addresses of their own registries and services. Those locals are
    // gone by now, so the next test must start from a fresh root.
    ~LayoutRegistryTest() override { WidgetRoot::Instance().Reset(); }

    // The registry is built from a reference to this content, so tests declare the content first,
    // which makes it the last of the two to be destroyed.
    static std::unique_ptr<TestLayoutContent> Content(TestLayoutContent::Files files) {
        return std::make_unique<TestLayoutContent>(files, &LayoutTest::RegisterTestTypes);
    }
};

TEST_F(LayoutRegistryTest, ReadsEveryLayoutFileAndFillsTheWidgetsFields) {
    auto content = Content({{"ui/a.yaml", "Probe@main:\n"
                                          "    Size: 12\n"
                                          "    X: WINDOW_WIDTH / 2\n"
                                          "    Visible: false\n"
                                          "Probe:\n"
                                          "    Size: 3\n"},
                            {"ui/b.yaml", "Container@panel:\n"
                                          "    ClickThrough: false\n"
                                          "    IgnoreChildMouseOver: true\n"}});
    LayoutRegistry registry(*content);
    std::vector<std::string> names;
    for (const auto& [name, entry] : registry.Definitions()) names.push_back(name);
    // The order is that of the files and of the entries within them. The name is the part after
    // '@', or the whole key when there is none, as with "Probe".
    EXPECT_EQ(names, (std::vector<std::string>{"main", "Probe", "panel"}));

    WidgetArgs args;
    auto main = std::dynamic_pointer_cast<ProbeWidget>(registry.BuildByName(args, nullptr, "main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Id, "main");
    EXPECT_EQ(main->Size, 12);
    EXPECT_EQ(main->X, "WINDOW_WIDTH / 2"); // kept as written
    // A field the text leaves out stays unset; it is not turned into an empty formula or a zero.
    EXPECT_EQ(main->Y, std::nullopt);
    EXPECT_FALSE(main->Visible);

    // A key without '@' is its own name and sets no identifier.
    auto plain = std::dynamic_pointer_cast<ProbeWidget>(registry.BuildByName(args, nullptr, "Probe"));
    EXPECT_EQ(plain->Id, std::nullopt);
    EXPECT_EQ(plain->Size, 3);

    auto panel = std::dynamic_pointer_cast<ContainerWidget>(registry.BuildByName(args, nullptr, "panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ClickThrough);
    EXPECT_TRUE(panel->IgnoreChildMouseOver);

    try {
        registry.BuildByName(args, nullptr, "absent");
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "No layout named 'absent' is defined.");
    }
}

TEST_F(LayoutRegistryTest, ADefinitionNameTakenTwiceFailsAtTheLaterEntry) {
    auto content =
        Content({{"ui/a.yaml", "Probe@menu:\n    Size: 1\n"}, {"ui/b.yaml", "Container@other:\nContainer@menu:\n"}});
    try {
        // The clash is found while the registry is being made, before any widget is built. Names
        // are compared, not whole keys, so Probe@menu and Container@menu collide although their
        // types differ. The error points to the second line of b.yaml, where the later one stands.
        LayoutRegistry registry(*content);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "Duplicate layout 'Container@menu' defined at ui/b.yaml:2");
    }
}

TEST_F(LayoutRegistryTest, ChildrenAreBuiltAndPostInitialisedBeforeTheirParent) {
    auto content = Content({{"ui/a.yaml", "Probe@parent:\n"
                                          "    Logic: Record\n"
                                          "        Music: intro\n"
                                          "    Children:\n"
                                          "        Probe@one:\n"
                                          "            Logic: Record\n"
                                          "                Music: one\n"
                                          "        Probe@two:\n"}});
    LayoutRegistry registry(*content);
    auto holder = std::make_shared<ContainerWidget>();
    WidgetArgs args;
    // The holder is passed as a plain pointer, and the new widget is attached to it; the caller
    // keeps the holder alive.
    std::shared_ptr<WidgetNode> parent = registry.BuildByName(args, holder.get(), "parent");

    // The parent starts first and ends last. A child goes through both of its steps before the
    // next one begins, and the parent sees children=2 only in its final step. Widget two has no
    // logic and shows "none", so the settings of one do not carry over to it. The parent's own
    // "intro" is there again after its children have used the same key. Content is true
    // throughout, although the caller's table was empty.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "init parent children=0 content=true",
                         "init one children=0 content=true",
                         "post one children=0 settings=Music=one;",
                         "init two children=0 content=true",
                         "post two children=0 settings=none",
                         "post parent children=2 settings=Music=intro;",
                     }));
    ASSERT_EQ(holder->Children().size(), 1u);
    EXPECT_EQ(holder->Children()[0], parent);
    ASSERT_EQ(parent->Children().size(), 2u);
    EXPECT_EQ(parent->Children()[0]->Id, "one");
    EXPECT_EQ(parent->Children()[1]->Parent(), parent);

    // Each logic object was made for its own widget, with its own settings.
    ASSERT_EQ(parent->LogicObjects().size(), 1u);
    auto* logic = dynamic_cast<RecordLogic*>(parent->LogicObjects()[0].get());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->Widget, parent.get());
    EXPECT_EQ(logic->Settings->Get("Music").Value().View(), "intro");
    EXPECT_EQ(dynamic_cast<RecordLogic*>(parent->Children()[0]->LogicObjects()[0].get())->Widget,
              parent->Children()[0].get());
    // A widget without a Logic line gets no logic object, even though its parent and its sibling
    // have one.
    EXPECT_TRUE(parent->Children()[1]->LogicObjects().empty());

    // The caller's table had no content: a copy was used, and it is untouched.
    EXPECT_TRUE(args.Empty());
}

TEST_F(LayoutRegistryTest, ATableWithTheContentIsUsedItself) {
    auto content = Content({{"ui/a.yaml", "Probe@only:\n"}});
    LayoutRegistry registry(*content);
    WidgetArgs args;
    // std::any remembers the exact pointer type. Without the cast it would hold a
    // TestLayoutContent*, which a lookup for a LayoutContent* does not match.
    args.Set(std::string(WidgetArgKeys::Content), static_cast<LayoutContent*>(content.get()));
    args.Set("mine", 7);
    auto widget = std::dynamic_pointer_cast<ProbeWidget>(registry.BuildByName(args, nullptr, "only"));
    // Equal addresses prove that the caller's table itself was passed down and not a copy of it.
    EXPECT_EQ(widget->postArgs, &args);
    EXPECT_EQ(Log().back(), "post only children=0 settings=none");
    // The logic settings were added to the caller's table and taken out again.
    EXPECT_FALSE(args.Contains(WidgetArgKeys::LogicSettings));
    // The two that remain are the content and "mine", the ones the test put in.
    EXPECT_EQ(args.Count(), 2u);
}

TEST_F(LayoutRegistryTest, LogicObjectsAreStartedWithTheLogicService) {
    // Records the logic objects in the order they are started. It is declared before the widget,
    // so it is still there when the widget and its logic are destroyed at the end of the test.
    struct Service final : WidgetLogicService {
        std::vector<WidgetLogic*> started;
        void LogicStarted(WidgetLogic& logic) override { started.push_back(&logic); }
        void LogicStopped(WidgetLogic&) override {}
    } service;
    WidgetRoot::Instance().SetLogicService(&service);
    // The value is a list separated by commas, and naming the same class twice gives two separate
    // objects.
    auto content = Content({{"ui/a.yaml", "Probe@w:\n    Logic: Record, Record\n"}});
    LayoutRegistry registry(*content);
    WidgetArgs args;
    std::shared_ptr<WidgetNode> widget = registry.BuildByName(args, nullptr, "w");
    ASSERT_EQ(widget->LogicObjects().size(), 2u);
    // Compares addresses, so it checks that the started objects are the very ones the widget
    // holds, in the same order.
    EXPECT_EQ(service.started,
              (std::vector<WidgetLogic*>{widget->LogicObjects()[0].get(), widget->LogicObjects()[1].get()}));
}

TEST_F(LayoutRegistryTest, OnlyWidgetAndLogicClassesAreMadeFromLayoutText) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The messages are compared in full, line numbers included. Missing@b, for example, is the
    // third line of its text and is reported as ui/a.yaml:3. The first two messages also show the
    // order of the class names tried: with "Widget", with "Control", then the bare name.
    const Case cases[] = {
        {"Container@a:\n    Children:\n        Missing@b:\n",
         "Unknown widget type 'Missing' (no widget class 'MissingWidget', 'MissingControl' or 'Missing') in the layout key 'Missing@b' at ui/a.yaml:3."},
        {"Gadget@a:\n",
         "Unknown widget type 'Gadget' (no widget class 'GadgetWidget', 'GadgetControl' or 'Gadget') in the layout key 'Gadget@a' at ui/a.yaml:1."},
        {"Probe@a:\n    Logic: Stray\n",
         "The widget 'a' (ProbeWidget) names the logic 'Stray', but there is no logic class 'StrayLogic'."},
        {"Probe@a:\n    Logic: Record\n    Logic: Record\n", "Duplicate key 'Logic' at ui/a.yaml:3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto content = Content({{"ui/a.yaml", c.text}});
        // Made outside the try block, so these faults must come up when the layout is built, not
        // when its text is read.
        LayoutRegistry registry(*content);
        auto holder = std::make_shared<ContainerWidget>();
        WidgetArgs args;
        try {
            registry.BuildByName(args, holder.get(), "a");
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // What was built before the failure stays attached.
        EXPECT_EQ(holder->Children().size(), c.text.starts_with("Gadget") ? 0u : 1u);
    }
    // The Gadget case above failed before an object was constructed, not after one was made and
    // thrown away.
    EXPECT_EQ(LayoutTest::GadgetWidget::made, 0);

    // Unknown fields and bad values are the typed loader's errors.
    auto content = Content({{"ui/a.yaml", "Probe@a:\n    Colour: red\nProbe@b:\n    Size: many\n"}});
    // Making the registry succeeds even though both definitions are faulty; fields and values are
    // looked at only when a widget is built.
    LayoutRegistry registry(*content);
    WidgetArgs args;
    EXPECT_THROW(registry.BuildByName(args, nullptr, "a"), NotSupportedError);
    EXPECT_THROW(registry.BuildByName(args, nullptr, "b"), ContentError);
}

// A chain of widgets, each the only child of the one before.
std::string NestedLayout(int32_t levels) {
    std::string text;
    for (int32_t level = 0; level < levels; ++level) {
        // A widget at level n is indented by 2n tabs and its Children line by 2n + 1.
        // NestedLayout(2) gives "Container:", then "Children:" after one tab, then "Container:"
        // after two. The last level gets no Children line, so the chain ends there.
        text += std::string(static_cast<std::size_t>(2 * level), '\t') + "Container:\n";
        if (level + 1 < levels) text += std::string(static_cast<std::size_t>(2 * level + 1), '\t') + "Children:\n";
    }
    return text;
}

TEST_F(LayoutRegistryTest, NestingStopsAtTheDepthTheParserAllows) {
    // The deepest chain text can hold builds.
    auto content = Content({{"ui/deep.yaml", NestedLayout(LayoutRegistry::MaxWidgetDepth)}});
    LayoutRegistry registry(*content);
    WidgetArgs args;
    std::shared_ptr<WidgetNode> top = registry.BuildByName(args, nullptr, "Container");
    // Starts at 1 to count the top widget itself; the loop then adds one for each step down to the
    // first child.
    int32_t depth = 1;
    for (WidgetNode* node = top.get(); !node->Children().empty(); node = node->Children()[0].get()) ++depth;
    EXPECT_EQ(depth, LayoutRegistry::MaxWidgetDepth);

    // One more level, made in code, is refused rather than followed.
    TextEntry entry(SharedText("Container"), SharedText(), std::vector<TextEntry>{});
    // The entry starts as one widget, and each pass wraps it in another, so after MaxWidgetDepth
    // passes the chain is MaxWidgetDepth + 1 widgets long.
    for (int32_t level = 1; level <= LayoutRegistry::MaxWidgetDepth; ++level) {
        // The entry is copied into the list before the next statement replaces it with its new
        // parent.
        std::vector<TextEntry> children{entry};
        entry = TextEntry(SharedText("Container"), SharedText(),
                          std::vector<TextEntry>{TextEntry(SharedText("Children"), SharedText(), std::move(children))});
    }
    // Build takes the entry directly, so no text is parsed and the registry's own depth check has
    // to catch the extra level.
    EXPECT_THROW(registry.Build(args, nullptr, entry), ContentError);
}

TEST_F(LayoutRegistryTest, CreateWidgetMakesABareWidget) {
    // No layout files are needed, since CreateWidget goes by the class and not by a definition.
    auto content = Content({});
    LayoutRegistry registry(*content);
    std::unique_ptr<WidgetNode> widget = registry.CreateWidget("Probe@ignored", {});
    EXPECT_EQ(widget->Type().Name(), "ProbeWidget");
    // The part after '@' is dropped here: unlike a build from a definition, this sets no
    // identifier.
    EXPECT_EQ(widget->Id, std::nullopt);
    EXPECT_THROW(registry.CreateWidget("Nothing", {}), ContentError);
    // There is no KnobWidget, so the search goes on to KnobControl. DialStrip on the next line
    // matches only as a bare name, the last one tried.
    EXPECT_EQ(registry.CreateWidget("Knob@k", {})->Type().Name(), "KnobControl");
    EXPECT_EQ(registry.CreateWidget("DialStrip@d", {})->Type().Name(), "DialStrip");
    // A whole name reaches widget classes only.
    EXPECT_THROW(registry.CreateWidget("StrayLogic", {}), ContentError);
    // The key is split at the first '@' only, so a later one stays part of the name.
    EXPECT_EQ(LayoutRegistry::DefinitionName("A@b@c"), "b@c");
    EXPECT_EQ(LayoutRegistry::DefinitionName("A"), "A");
}

TEST(LayoutRegistryKeys, AWidgetClassIsNamedWithoutItsSuffix) {
    // A suffix counts only if something is left in front of it, so "Widget" and "Control" alone
    // have no key. Just one suffix is removed: "WidgetControl" gives "Widget" and is not cut down
    // further. A name without either suffix gives no key.
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"ContainerWidget", "Container"}, {"ChoiceButtonControl", "ChoiceButton"},
        {"Widget", std::nullopt},         {"Control", std::nullopt},
        {"Gadget", std::nullopt},         {"WidgetControl", "Widget"},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(LayoutRegistry::LayoutKeyOf(name), key) << name;
}

TEST_F(LayoutRegistryTest, TheRootOpensWindowsThroughTheRegistry) {
    auto content = Content({{"ui/a.yaml", "Container@options:\n    Children:\n        Probe@ok:\n"}});
    LayoutRegistry registry(*content);
    WidgetRoot& root = WidgetRoot::Instance();
    // The root is given only the registry's address, so the registry has to live for as long as
    // windows are opened through it.
    root.SetLoader(&registry);
    std::shared_ptr<WidgetNode> window = root.OpenWindowWithoutArgs("options");
    EXPECT_EQ(window->Parent().get(), &root.Root());
    // The probe is a child of the window, not of the root, so the search has to go down more than
    // one level.
    EXPECT_NE(root.Root().GetById<ProbeWidget>("ok"), nullptr);
    EXPECT_THROW(root.OpenWindowWithoutArgs("nothing"), InvalidDataError);
}

TEST_F(LayoutRegistryTest, WidgetsAreLaidOutAsTheyAreBuiltAndFaultyFormulasOpenNothing) {
    auto content = Content({{"ui/a.yaml", "Container@options:\n"
                                          "    Width: WINDOW_WIDTH / 2\n"
                                          "    Height: 100\n"
                                          "    Children:\n"
                                          "        Probe@ok:\n"
                                          "            Width: PARENT_WIDTH - 10\n"
                                          "            Height: 20\n"
                                          "            X: PARENT_WIDTH - WIDTH\n"
                                          "Container@broken:\n"
                                          "    Children:\n"
                                          "        Probe@fine:\n"
                                          "        Probe@bad:\n"
                                          "            X: WIDTH+1\n"}});
    LayoutRegistry registry(*content);
    WidgetRoot& root = WidgetRoot::Instance();
    root.SetLoader(&registry);
    // Set before the window is opened, because WINDOW_WIDTH is worked out while the widgets are
    // built.
    root.SetLayoutWindowSize({640, 480});
    std::shared_ptr<WidgetNode> window = root.OpenWindowWithoutArgs("options");
    // The width is 640 / 2 = 320 and the height is the plain 100. X and Y are not given and count
    // as 0.
    EXPECT_EQ(window->Bounds, UiRect(0, 0, 320, 100));
    // PARENT_WIDTH is the window's 320, so the width is 320 - 10 = 310 and X is 320 - 310 = 10.
    // This works only if the parent is laid out before its child, and the child's width before its
    // X.
    EXPECT_EQ(root.Root().GetByIdOrFail("ok").Bounds, UiRect(10, 0, 310, 20));

    try {
        // The widget "fine" is built before "bad" fails, so the window is already partly made when
        // the error comes. The formula WIDTH+1 is refused, while those above, with spaces around
        // the operator, are accepted.
        root.OpenWindowWithoutArgs("broken");
        FAIL() << "no error";
    } catch (const ContentError& error) {
        std::string message = error.what();
        // Only the widget's name and the file are looked for, so the rest of the wording may
        // change without breaking the test.
        EXPECT_NE(message.find("'bad'"), std::string::npos) << message;
        EXPECT_NE(message.find("ui/a.yaml"), std::string::npos) << message;
    }
    // The half-built window left the root; the open one stays on top.
    ASSERT_EQ(root.Root().Children().size(), 1u);
    EXPECT_EQ(root.Root().Children()[0], window);
    EXPECT_EQ(root.TopWindow(), window);
    // The failed window must not be counted either, so the root's children, its top window and its
    // count agree on the one that is open.
    EXPECT_EQ(root.WindowCount(), 1u);
}

} // namespace LayoutRegistryTests
} // namespace Veltor
