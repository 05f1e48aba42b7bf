// Layout from formulas, the draw walks, hints, cloning and the hook set.

#include "Veltor.Game/Services/CallbackWidget.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace WidgetLayoutTests {

using Log = std::vector<std::string>;

// A widget that writes each draw call to a log owned by the test, which makes the order of the
// walks comparable. The log is held by pointer, so clones write to the same one and it must
// outlive them all. The onDraw hook lets a test act in the middle of a walk.
class DrawProbe : public WidgetNode {
public:
    DrawProbe(std::string name, Log& log) : name_(std::move(name)), log_(&log) { Id = name_; }
    DrawProbe(const DrawProbe&) = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DrawProbe>("DrawProbe").Base<WidgetNode>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::function<void()> onDraw;
    void DrawPassA() override {
        log_->push_back("A " + name_);
        if (onDraw) onDraw();
    }
    void DrawPassB() override { log_->push_back("B " + name_); }
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

private:
    std::string name_;
    Log* log_;
};

struct WidgetLayoutTest : ::testing::Test {
    // The root is one shared instance, so window size and hooks set by a test are cleared before
    // and after it.
    WidgetLayoutTest() { WidgetRoot::Instance().Reset(); }
    ~WidgetLayoutTest() override { WidgetRoot::Instance().Reset(); }
    Log log;
};

TEST_F(WidgetLayoutTest, BoundsComeFromTheFormulasAndTheLayoutVariables) {
    WidgetRoot::Instance().SetLayoutWindowSize({800, 600});
    auto parent = std::make_shared<ContainerWidget>();
    parent->Width = "WINDOW_WIDTH / 2";
    parent->Height = "WINDOW_HEIGHT - 100";
    auto child = std::make_shared<ContainerWidget>();
    child->Width = "PARENT_WIDTH - 20";
    child->Height = "margin * 3";
    child->X = "PARENT_WIDTH - WIDTH";
    child->Y = "HEIGHT / 2";
    parent->AddChild(child);

    WidgetArgs args;
    // The substitution for WIDTH is a decoy: if it won over the widget's own width, X would be 400
    // - 999 = -599 instead of 20.
    args.Set(std::string(WidgetArgKeys::Substitutions), SymbolTable{{"margin", 10}, {"WIDTH", 999}});
    // The parent goes first because the child reads PARENT_WIDTH from its finished bounds. The
    // parent gets 800 / 2 = 400 by 600 - 100 = 500; the child then gets 400 - 20 = 380 wide, 10 *
    // 3 = 30 high, X 400 - 380 = 20 and Y 30 / 2 = 15. Width and height must be known before X and
    // Y, which may read them.
    parent->ComputeBounds(args);
    child->ComputeBounds(args);
    EXPECT_EQ(parent->Bounds, UiRect(0, 0, 400, 500));
    EXPECT_EQ(child->Bounds, UiRect(20, 15, 380, 30)); // X sees the own width, not the substitution

    // Without formulas or parent: all zero. A changed text is compiled again.
    auto bare = std::make_shared<ContainerWidget>();
    bare->ComputeBounds(WidgetArgs{});
    EXPECT_EQ(bare->Bounds, UiRect(0, 0, 0, 0));
    bare->Width = "7";
    bare->ComputeBounds(WidgetArgs{});
    EXPECT_EQ(bare->Bounds.Width, 7);

    WidgetArgs wrong;
    // A value of the wrong type under the substitutions key is an error, not treated as if there
    // were no substitutions.
    wrong.Set(std::string(WidgetArgKeys::Substitutions), std::string("margin"));
    EXPECT_THROW(bare->ComputeBounds(wrong), InvalidCastError);
    // Refused while the text is compiled, before a value for a could be looked up.
    bare->X = "a+1";
    EXPECT_THROW(bare->CompileLayout(), FormatError);
}

// A new window size lays the open widgets out again where their formulas
// read a size, with the substitutions they were built with; a part placed
// by a screen (a constant formula, or none) stays where the screen put it.
TEST_F(WidgetLayoutTest, ANewWindowSizeLaysOutAgainWhatReadsASize) {
    WidgetRoot::Instance().SetLayoutWindowSize({800, 600});
    auto window = std::make_shared<ContainerWidget>();
    window->Width = "WINDOW_WIDTH / 2";
    window->Height = "300";
    window->X = "(WINDOW_WIDTH - WIDTH) / 2";
    window->Y = "(WINDOW_HEIGHT - HEIGHT) / 2";
    auto row = std::make_shared<ContainerWidget>();
    row->Width = "PARENT_WIDTH - margin";
    row->Height = "20";
    row->X = "10";
    auto placed = std::make_shared<ContainerWidget>();
    window->AddChild(row);
    window->AddChild(placed);
    WidgetArgs args;
    args.Set(std::string(WidgetArgKeys::Substitutions), SymbolTable{{"margin", 30}});
    window->ComputeBounds(args);
    row->ComputeBounds(args);
    // This widget has no formulas, so it gets all zeros here and takes its place from the direct
    // assignment below.
    placed->ComputeBounds(WidgetArgs{});
    // What screens do after the layout: a list moves its row down, a strip
    // places a widget without formulas.
    row->Bounds.Y = 44;
    placed->Bounds = UiRect(5, 6, 7, 8);
    EXPECT_EQ(window->Bounds, UiRect(200, 150, 400, 300));

    WidgetRoot::Instance().SetLayoutWindowSize({1000, 700});
    // Called on the outermost widget without arguments: the walk reaches the children itself, and
    // margin = 30 must have been kept from the first layout. The window becomes 1000 / 2 = 500
    // wide at X (1000 - 500) / 2 = 250 and Y (700 - 300) / 2 = 200. The row is laid out after it,
    // so its width is 500 - 30 = 470; with the old window width it would stay 370.
    window->FollowWindowSize();
    EXPECT_EQ(window->Bounds, UiRect(250, 200, 500, 300));
    EXPECT_EQ(row->Bounds, UiRect(10, 44, 470, 20));
    EXPECT_EQ(placed->Bounds, UiRect(5, 6, 7, 8));
}

TEST_F(WidgetLayoutTest, DrawWalksGoInStackingOrderAndSkipHiddenSubtrees) {
    auto root = std::make_shared<DrawProbe>("root", log);
    auto a = std::make_shared<DrawProbe>("a", log);
    auto a1 = std::make_shared<DrawProbe>("a1", log);
    auto b = std::make_shared<DrawProbe>("b", log);
    auto hidden = std::make_shared<DrawProbe>("hidden", log);
    auto under = std::make_shared<DrawProbe>("under", log);
    root->AddChild(a);
    a->AddChild(a1);
    root->AddChild(hidden);
    hidden->AddChild(under);
    root->AddChild(b);
    hidden->Visible = false;

    // Each pass covers the whole tree before the next begins. A parent draws before its children
    // and siblings draw in the order they were added, so later ones end up on top. The widget
    // under the hidden one is skipped although its own Visible is untouched.
    root->DrawPassAOuter();
    root->DrawPassBOuter();
    EXPECT_EQ(log, (Log{"A root", "A a", "A a1", "A b", "B root", "B a", "B a1", "B b"}));

    // Adds a child to root while root's children are being walked. The walk reports this as an
    // error rather than going on over a list that changed beneath it.
    a->onDraw = [&] { root->AddChild(std::make_shared<DrawProbe>("late", log)); };
    EXPECT_THROW(root->DrawPassAOuter(), InvalidOperationError);
}

TEST_F(WidgetLayoutTest, HintsComeFromTheTopmostVisibleWidgetUnderThePoint) {
    auto root = std::make_shared<DrawProbe>("root", log);
    root->Bounds = {0, 0, 100, 100};
    root->HintValue = "root hint";
    auto low = std::make_shared<DrawProbe>("low", log);
    low->Bounds = {10, 10, 30, 30};
    low->HintValue = "low hint";
    auto high = std::make_shared<DrawProbe>("high", log);
    high->Bounds = {20, 20, 30, 30};
    high->HintValue = "high hint";
    root->AddChild(low);
    root->AddChild(high);

    // The point lies in both children, low covering 10 to 40 and high 20 to 50 on each axis; high
    // was added later and wins. At (12, 12) low alone contains the point, at (90, 90) neither does
    // and root answers, and (200, 5) is outside root.
    EXPECT_EQ(root->GetHintOuter({25, 25}), "high hint");
    EXPECT_EQ(root->GetHintOuter({12, 12}), "low hint");
    EXPECT_EQ(root->GetHintOuter({90, 90}), "root hint");
    EXPECT_EQ(root->GetHintOuter({200, 5}), std::nullopt);
    high->Visible = false;
    EXPECT_EQ(root->GetHintOuter({25, 25}), "low hint");

    // Containers show no hint themselves; the hint key reads the value table.
    auto box = std::make_shared<ContainerWidget>();
    box->Bounds = {0, 0, 10, 10};
    box->HintValue = "never";
    EXPECT_EQ(box->GetHintOuter({1, 1}), std::nullopt);
    auto hinted = std::make_shared<ContainerWidget>();
    hinted->HintKey = "missing";
    hinted->HintValue = "stale";
    // The hint is looked up during layout. A key without an entry clears the old text, so a stale
    // hint does not survive.
    hinted->ComputeBounds(WidgetArgs{});
    EXPECT_EQ(hinted->HintValue, std::nullopt);
}

TEST_F(WidgetLayoutTest, ClonesCopyFieldsAndChildrenAndKeepAnsweringVisibility) {
    auto source = std::make_shared<ContainerWidget>();
    source->Id = "panel";
    source->X = "5";
    source->ClickThrough = false;
    source->Bounds = {1, 2, 3, 4};
    source->AddChild(std::make_shared<DrawProbe>("child", log));

    std::shared_ptr<WidgetNode> copy = source->Clone();
    auto* panel = TypeCast<ContainerWidget>(copy.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Id, "panel");
    EXPECT_EQ(panel->X, "5");
    EXPECT_FALSE(panel->ClickThrough);
    EXPECT_TRUE(panel->IgnoreMouseOver);
    EXPECT_EQ(panel->Bounds, UiRect(1, 2, 3, 4));
    ASSERT_EQ(panel->Children().size(), 1u);
    // Children are cloned too, not shared: a widget has one parent, and the copied child must
    // point to the copy.
    EXPECT_NE(panel->Children()[0], source->Children()[0]);
    EXPECT_EQ(panel->Children()[0]->Parent(), copy);

    // The default visibility answers from the source while it lives.
    source->Visible = false;
    EXPECT_FALSE(copy->IsShown());
    // This frees the source, so the copy may refer to it but must not keep it alive. From here on
    // it answers from its own Visible, copied while that was still true.
    source.reset();
    EXPECT_TRUE(copy->IsShown());

    auto plain = std::make_shared<WidgetNode>();
    // A widget type that does not provide its own Clone refuses to be copied. The exception is
    // caught by hand because its text has to name the type.
    try {
        plain->Clone();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("WidgetNode"), std::string::npos);
    }
}

TEST_F(WidgetLayoutTest, CallbackWidgetsTakeTheirSourcesValueEachTick) {
    auto source = std::make_shared<CallbackWidget>();
    int32_t count = 3;
    source->ValueSource = [&] { return count; };
    source->TickOuter();
    EXPECT_EQ(source->CallbackValue(), 3);
    std::shared_ptr<WidgetNode> copy = source->Clone();
    count = 9;
    // The source has not ticked since count became 9 and still stores 3, so the copy must get its
    // value through the source's callback and not from the stored number.
    copy->TickOuter();
    EXPECT_EQ(TypeCast<CallbackWidget>(copy.get())->CallbackValue(), 9);
    source.reset();
    copy->TickOuter(); // the source is gone: the copy keeps its value
    EXPECT_EQ(TypeCast<CallbackWidget>(copy.get())->CallbackValue(), 9);
}

// A hook type with its own type information, which is what the root searches by.
struct Greeter : Object {
    std::vector<std::string> heard;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Greeter>("Greeter");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST_F(WidgetLayoutTest, HooksAreFoundByTypeAndToldInOrder) {
    WidgetRoot& root = WidgetRoot::Instance();
    auto first = std::make_shared<Greeter>();
    auto second = std::make_shared<Greeter>();
    root.AddHook(first);
    root.AddHook(second);
    std::vector<Greeter*> order;
    // Invoking reaches every matching hook in the order added, while ApplyHook returns the first
    // match. Removing that one makes the second the answer, and with none left the result is null.
    root.InvokeHooks<Greeter>([&](Greeter& g) { order.push_back(&g); });
    EXPECT_EQ(order, (std::vector<Greeter*>{first.get(), second.get()}));
    EXPECT_EQ(root.ApplyHook<Greeter>(), first.get());
    EXPECT_TRUE(root.Hooks().Remove(*first));
    EXPECT_EQ(root.ApplyHook<Greeter>(), second.get());
    root.Reset();
    EXPECT_EQ(root.ApplyHook<Greeter>(), nullptr);
}

TEST_F(WidgetLayoutTest, UiValuesConvertAndMissingKeysFail) {
    // The fixture resets the widget root but not this table, so the test clears it itself, here
    // and at the end.
    UiValueTable::Reset();
    EXPECT_THROW(UiValueTable::Get<int32_t>("ButtonHeight"), KeyNotFoundError);
    int32_t value = 5;
    EXPECT_FALSE(UiValueTable::TryGet("ButtonHeight", value));
    // A failed TryGet overwrites the output with the type's default, so the 5 put in beforehand is
    // lost.
    EXPECT_EQ(value, 0);

    Testing::TestLayoutContent content({}, nullptr,
                                       {{"ui/values.yaml", "Sizes:\n    ButtonHeight: 24\n"
                                                           "Hints:\n    Quit: Leave the game\n"}});
    UiValueTable::Load(content);
    EXPECT_EQ(UiValueTable::Get<int32_t>("ButtonHeight"), 24);
    EXPECT_EQ(UiValueTable::Get<std::string>("Quit"), "Leave the game");
    // The key exists but its text is no number, which is reported as ContentError and so stays
    // distinct from a missing key.
    EXPECT_THROW(UiValueTable::Get<int32_t>("Quit"), ContentError);
    auto button = std::make_shared<ContainerWidget>();
    button->HintKey = "Quit";
    button->ComputeBounds(WidgetArgs{});
    EXPECT_EQ(button->HintValue, "Leave the game");
    UiValueTable::Reset();
}

} // namespace WidgetLayoutTests
} // namespace Veltor
