/*
 * Exercises a chat log that stacks rows upward from its bottom edge, drops old ones by count or
 * age, and draws those that fit. Start attaches the log to the panel and initializes it, which
 * fetches the row templates through RowLoader; Add then makes a row from the template for the
 * message kind. Results are read from the child rows, from the expiry list kept beside them, and
 * from the recorded texts and clips.
 */
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChatLogControlTests {

// Builds a row of the template id: a container 100 wide and one line (10)
// high whose message label fills it in the "Body" font.
class RowLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        (void)args;
        ids.emplace_back(id);
        auto row = std::make_shared<ContainerWidget>();
        row->Id = std::string(id);
        row->Bounds = IntRect(0, 0, 100, 10);
        auto message = std::make_shared<TextLabelControl>();
        message->Id = std::string(ChatRowIds::Message);
        message->FontName = "Body";
        message->Bounds = IntRect(0, 0, 100, 10);
        message->VerticalAlignment = 0;
        row->AddChild(message);
        if (parent != nullptr) parent->AddChild(row);
        return row;
    }
    std::vector<std::string> ids;
};

// A log 100 x 45 at (20, 30) in the panel (screen (120, 80)): four whole
// lines of 10 fit.
class ChatLogTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        root.SetLoader(&loader);
        log->Bounds = IntRect(20, 30, 100, 45);
    }
    void Start() {
        panel->AddChild(log);
        WidgetArgs args;
        log->Initialize(args);
    }
    // Kind 3 selects the chat template; a kind without a template makes AddMessage throw.
    void Add(std::string text, int32_t kind = 3) {
        log->AddMessage(NotificationMessage("", std::move(text), kind, -1, {}, {}, NotificationMessage::Clock::now()));
    }
    // The rows' message texts, oldest first.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& row : log->Children())
            texts.push_back(*row->GetById<TextLabelControl>(ChatRowIds::Message)->TextSource());
        return texts;
    }
    std::vector<int32_t> Ys() const {
        std::vector<int32_t> ys;
        for (const auto& row : log->Children()) ys.push_back(row->Bounds.Y);
        return ys;
    }
    // Empties the recording as well, so each call returns just the rows drawn since the call
    // before.
    std::vector<std::string> Drawn() {
        std::vector<std::string> texts;
        for (const UiTesting::TextDraw& d : body.draws) texts.push_back(d.Text);
        body.draws.clear();
        return texts;
    }

    RowLoader loader;
    std::shared_ptr<ChatLogControl> log = std::make_shared<ChatLogControl>();
};

TEST_F(ChatLogTest, TemplatesByKindAndTheClipBandOfWholeLines) {
    Start();
    EXPECT_EQ(loader.ids, (std::vector<std::string>{"CHAT_LINE_TEMPLATE", "SYSTEM_LINE_TEMPLATE", "CHAT_LINE_TEMPLATE",
                                                    "NOTICE_LINE_TEMPLATE", "NOTICE_LINE_TEMPLATE"}));
    // A height of 45 holds four whole lines of 10, and the band sits on the bottom edge: 80 + 45 -
    // 40 = 85.
    EXPECT_EQ(log->ClipRect, IntRect(120, 85, 100, 40));
    Add("engine", 0);
    Add("notice", 5);
    EXPECT_EQ(log->Children()[0]->Id, "SYSTEM_LINE_TEMPLATE");
    EXPECT_EQ(log->Children()[1]->Id, "NOTICE_LINE_TEMPLATE");
    EXPECT_THROW(Add("no template", 1), KeyNotFoundError);
    // The failed message must leave no half-added row behind.
    EXPECT_EQ(log->Children().size(), 2u);

    // The margin comes off the band before it is cut to whole lines.
    auto other = std::make_shared<ChatLogControl>();
    other->Bounds = IntRect(0, 0, 100, 45);
    other->BottomMargin = 6;
    WidgetArgs args;
    other->Initialize(args);
    // 45 - 6 = 39 holds three lines, so the band is 30 high. It still ends at the log's bottom
    // edge, hence Y = 45 - 30 = 15.
    EXPECT_EQ(other->ClipRect, IntRect(0, 15, 100, 30));
    // The number of whole lines comes from a division by the line height, so zero is an error and
    // not an empty band.
    body.LineHeight = 0;
    EXPECT_THROW(other->Initialize(args), DivideByZeroError);
}

TEST_F(ChatLogTest, NewestAtTheBottomAndTheNinthPushesOutTheOldest) {
    Start();
    Add("m1");
    EXPECT_EQ(Ys(), (std::vector<int32_t>{35})) << "45 - (10 + 0)";
    Add("m2");
    // Rows are 10 high with 4 between them, so a new one-line message lifts the older ones by 14.
    EXPECT_EQ(Ys(), (std::vector<int32_t>{21, 35}));
    for (int i = 3; i <= 9; ++i) Add("m" + std::to_string(i));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"}));
    // There is one expiry time per row, and both lists must shrink together.
    EXPECT_EQ(log->ExpiryTimes.size(), 8u);
    EXPECT_EQ(log->Children().back()->Bounds.Y, 35);

    // Only rows that overlap the log are drawn, the newest first: 35, 21, 7
    // and -7 reach into it, -21 does not.
    log->DrawPassAOuter();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"m9", "m8", "m7", "m6"}));
    EXPECT_TRUE(target.clips.empty());
    // Turning ClipRows off also drops the overlap check, so all eight rows are drawn, those above
    // the log included.
    log->ClipRows = false;
    log->DrawPassAOuter();
    EXPECT_EQ(Drawn().size(), 8u);
}

TEST_F(ChatLogTest, RowsExpireAfterTheDisplayTime) {
    Start();
    Add("kept");
    clock.Advance(1'000'000);
    log->TickOuter();
    EXPECT_EQ(Texts().size(), 1u) << "DisplayTimeMs 0 keeps rows";

    // Clears the row added under a display time of 0, so the timings below start from an empty
    // log.
    log->RemoveOldest();
    log->DisplayTimeMs = 5000;
    Add("first"); // at t, expires at t + 5000
    clock.Advance(1000);
    Add("second");
    // Time is now t + 4999, one millisecond short of the first expiry; the next step reaches t +
    // 5000 exactly, and that is enough. "second" came 1000 later and goes at t + 6000.
    clock.Advance(3999);
    log->TickOuter();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second"}));
    clock.Advance(1);
    log->TickOuter();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"second"}));
    clock.Advance(1000);
    log->TickOuter();
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(log->ExpiryTimes.empty());
}

TEST_F(ChatLogTest, AMessageTallerThanTheLogIsDrawnAloneAndClipped) {
    Start();
    Add("short");
    std::string text;
    for (int i = 0; i < 120; ++i) text += "word "; // six lines of 100
    Add(text);
    ASSERT_GT(log->Children().back()->Bounds.Height, 45);
    // The newest row alone is higher than the log's 45, so "short" above it is left out and a
    // single clip to ClipRect cuts what sticks out.
    log->DrawPassAOuter();
    const std::vector<std::string> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0], "short");
    EXPECT_EQ(target.clips, (std::vector<IntRect>{IntRect(120, 85, 100, 40)}));
    EXPECT_EQ(target.clipEnds, 1);

    // The tall row is still drawn alone, unlike the eight one-line rows in the earlier test; just
    // the clipping stops. The one entry in clips is from the first draw.
    log->ClipRows = false;
    log->DrawPassAOuter();
    EXPECT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(target.clips.size(), 1u) << "no clip without ClipRows";
}

TEST_F(ChatLogTest, RemoveNewestThenAddPutsTheRowInItsPlace) {
    Start();
    Add("a");
    Add("b");
    Add("c");
    const std::vector<int32_t> before = Ys();
    log->RemoveNewest();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log->ExpiryTimes.size(), 2u);
    // The two rows left slide down one step, to where "b" and "c" were.
    EXPECT_EQ(Ys(), (std::vector<int32_t>{before[1], before[2]}));
    Add("d");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(Ys(), before);

    log->RemoveNewest();
    log->RemoveNewest();
    log->RemoveNewest();
    // All three rows are gone by now; removing from either end of an empty log does nothing.
    log->RemoveNewest();
    log->RemoveOldest();
    EXPECT_TRUE(log->Children().empty());
    EXPECT_TRUE(log->ExpiryTimes.empty());
}

TEST_F(ChatLogTest, PointerEventsPassThroughTheLog) {
    int activated = 0;
    // The button covers the same rectangle and is made before the log is attached, so the log lies
    // over it at (150, 120).
    auto button = Make<ClickableControl>({20, 30, 100, 45});
    button->Activated = [&activated] { ++activated; };
    Start();
    Add("over the button");
    EXPECT_FALSE(log->HitTest({150, 120}));
    EXPECT_EQ(log->EventBounds(), IntRect());
    Send(PointerEventKind::Down, 150, 120);
    Send(PointerEventKind::Up, 150, 120);
    EXPECT_EQ(activated, 1) << "the press went to the button under the log";
}

} // namespace ChatLogControlTests
} // namespace Veltor::Common
