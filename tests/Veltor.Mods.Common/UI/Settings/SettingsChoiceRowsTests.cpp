/*
 * Checks the builders that turn a row template and a shared choice list into selectable rows. The
 * choice list supplies an accessor to the settings field, and a row goes through it both to tell
 * whether it is selected and to store its value when activated. Most rows store at once, but a
 * scale row queues its change, which takes effect when the delayed actions are run. Localization,
 * the widget root and the delayed action queue are shared, so the fixture sets them up anew for
 * each test.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SettingsChoiceRowsTests {

using LayoutTesting::Child;
using Rows = SettingsChoiceRows;

class SettingsChoiceRowsTest : public ::testing::Test {
protected:
    // Rows find their caption label by id, so the template needs one before a row is made from it.
    // The members are initialised before this body runs, so rowTemplate already exists although it
    // is declared last.
    SettingsChoiceRowsTest() { Child<TextLabelControl>(*rowTemplate, Rows::RowLabelId); }
    void SetUp() override {
        const ::Veltor::Testing::MemoryFileSystem texts{
            {"settings.ftl", "settings-language-en = English\nsettings-language-pt-br = Portuguese\n"}};
        const std::vector<std::string> manifest = {"settings.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
        WidgetRoot::Instance().Reset();
        ReplaceSharedDelayedActionQueue();
    }
    void TearDown() override {
        // Replacing the queue drops actions that were never run, so they cannot fire during a
        // later test.
        ReplaceSharedDelayedActionQueue();
        WidgetRoot::Instance().Reset();
    }
    // Neither the lookup nor the text is checked, so the row must have a label with a caption.
    static std::string Caption(ListRowControl& row) {
        return *row.GetById<TextLabelControl>(Rows::RowLabelId)->TextSource();
    }
    // The list refers to the caller's variable and does not copy it, so that variable must outlive
    // the list and the rows built on it.
    Rows::List IntList(int32_t& field) {
        auto list = std::make_shared<SettingsChoiceList>();
        // Returning a reference lets one accessor serve both reading and storing.
        list->IntField = [&field]() -> int32_t& { return field; };
        return list;
    }

    std::shared_ptr<ListRowControl> rowTemplate = std::make_shared<ListRowControl>();
};

TEST_F(SettingsChoiceRowsTest, KeyedRowsSelectAndStoreTheirValue) {
    // 5 belongs to none of the three rows, so at first nothing is selected.
    int32_t mode = 5;
    int refreshes = 0;
    Rows::List list = IntList(mode);
    list->AfterClick = [&refreshes] { ++refreshes; };
    for (auto [key, value] : {std::pair{"Borderless", 2}, {"Fullscreen", 1}, {"Windowed", 0}})
        list->Captions.Set(key, value);
    std::vector<std::shared_ptr<ListRowControl>> rows;
    // The captions are walked in the order they were added, not sorted by value, so rows[1] is
    // Fullscreen and rows[2] is Windowed.
    for (const auto& [key, value] : list->Captions) rows.push_back(Rows::KeyedRow(key, *rowTemplate, list));
    for (const auto& row : rows) EXPECT_FALSE(row->SelectedCheck()) << "no row has 5";
    EXPECT_EQ(Caption(*rows[1]), "Fullscreen");

    rows[1]->Activated();
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(rows[1]->SelectedCheck());
    EXPECT_FALSE(rows[0]->SelectedCheck());
    rows[1]->Activated();
    EXPECT_EQ(refreshes, 2) << "the selected row stores again and refreshes again";

    // A row remembers its key and not the value behind it, so removing the caption breaks a row
    // that was already built.
    list->Captions.Remove("Windowed");
    EXPECT_THROW(rows[2]->SelectedCheck(), KeyNotFoundError) << "looked up at every call";
}

TEST_F(SettingsChoiceRowsTest, KeyedRowsOverAFlagStoreTrueForANonZeroValue) {
    bool flag = false;
    auto list = std::make_shared<SettingsChoiceList>();
    // With a flag behind the list, a row's number counts as true when it is not zero: "On" with 1
    // stores true and "Off" with 0 stores false.
    list->BoolField = [&flag]() -> bool& { return flag; };
    list->Captions.Set("On", 1);
    list->Captions.Set("Off", 0);
    const auto on = Rows::KeyedRow("On", *rowTemplate, list);
    const auto off = Rows::KeyedRow("Off", *rowTemplate, list);
    EXPECT_TRUE(off->SelectedCheck());
    EXPECT_FALSE(on->SelectedCheck());
    on->Activated();
    EXPECT_TRUE(flag);
    EXPECT_TRUE(on->SelectedCheck());
    off->Activated();
    EXPECT_FALSE(flag);
}

TEST_F(SettingsChoiceRowsTest, ValuedAndTextRows) {
    int32_t output = 0;
    Rows::List list = IntList(output);
    // Outputs are numbered from 0 but captioned from 1, so output 0 reads "Display 1". It is
    // selected because the field starts at 0.
    auto only = Rows::ValuedRow(0, *rowTemplate, list, &Rows::OutputCaption);
    EXPECT_EQ(Caption(*only), "Display 1");
    EXPECT_TRUE(only->SelectedCheck());
    auto profile = Rows::ValuedRow(3, *rowTemplate, list, &Rows::DecimalCaption);
    EXPECT_EQ(Caption(*profile), "3");
    profile->Activated();
    EXPECT_EQ(output, 3);
    // A code that has no caption gives an empty string and does not throw.
    EXPECT_EQ(SettingsChoiceLists::CaptionForStateCode(4), "");

    // Upper case on purpose: it must still match the row for "en".
    std::string language = "EN";
    auto texts = std::make_shared<SettingsChoiceList>();
    texts->TextField = [&language]() -> std::string& { return language; };
    auto english = Rows::TextChoiceRow("en", *rowTemplate, texts);
    // The name is normalised to "pt-br" both to find its caption and when it is stored, so the
    // field never receives the spelling "pt_BR".
    auto brazilian = Rows::TextChoiceRow("pt_BR", *rowTemplate, texts);
    EXPECT_EQ(Caption(*brazilian), "Portuguese");
    EXPECT_TRUE(english->SelectedCheck()) << "both sides normalised";
    EXPECT_FALSE(brazilian->SelectedCheck());
    brazilian->Activated();
    EXPECT_EQ(language, "pt-br");
    EXPECT_TRUE(brazilian->SelectedCheck());
}

TEST_F(SettingsChoiceRowsTest, ScaleListAndCaptions) {
    EXPECT_EQ(Rows::ScaleCaption(1.25f), "125%");
    // 0.755 is 75.5 percent, and the fraction is dropped instead of rounded up to 76.
    EXPECT_EQ(Rows::ScaleCaption(0.755f), "75%") << "truncated";
    EXPECT_EQ(SettingsChoiceLists::ScalesUpTo(1.5f), (std::vector<float>{1.0f, 1.25f, 1.5f})) << "equal is listed";
    // A limit just under a step leaves that step out, so 1.49 ends the list at 1.25.
    EXPECT_EQ(SettingsChoiceLists::ScalesUpTo(1.49f), (std::vector<float>{1.0f, 1.25f}));
    EXPECT_EQ(SettingsChoiceLists::MaximumUiScale({2048, 1440}), 2.0f);
    // A small screen still gets a scale of 1 and not a fraction below it.
    EXPECT_EQ(SettingsChoiceLists::MaximumUiScale({800, 600}), 1.0f);
}

TEST_F(SettingsChoiceRowsTest, TheScaleChangeWaitsForTheNextTick) {
    float scale = 1.0f;
    auto list = std::make_shared<SettingsChoiceList>();
    list->ScaleField = [&scale]() -> float& { return scale; };
    auto window = std::make_shared<ContainerWidget>();
    WidgetRoot& root = WidgetRoot::Instance();
    // The window must hang under the shared root, since the layout pass that follows a scale
    // change starts there.
    root.Root().AddChild(window);
    // A layout pass puts the window back to an empty rectangle, so the odd bounds set before each
    // click vanish only if a layout really ran.
    auto relaidOut = [&window] { return window->Bounds == UiRect(); };
    auto movePointer = [&root](Int2Pair to) {
        PointerInput move;
        move.Kind = PointerEventKind::Move;
        move.Position = to;
        root.HandleMouseInput(move);
    };

    auto doubled = Rows::ScaleRow(2.0f, *rowTemplate, list);
    EXPECT_EQ(Caption(*doubled), "200%");
    EXPECT_FALSE(doubled->SelectedCheck());
    // Odd coordinates show how the pointer is rescaled: doubling the scale halves 101 and 51 to
    // 50.5 and 25.5, which are cut to 50 and 25.
    movePointer({101, 51});
    window->Bounds = {5, 5, 5, 5};
    doubled->Activated();
    EXPECT_EQ(scale, 1.0f) << "not yet";
    // The click merely queued the change. The field, the layout and the pointer position all move
    // when the queue is run.
    RunDueDelayedActions();
    EXPECT_EQ(scale, 2.0f);
    EXPECT_TRUE(doubled->SelectedCheck());
    EXPECT_TRUE(relaidOut());
    EXPECT_EQ(root.LastMousePosition(), Int2Pair(50, 25));

    // The same scale again still lays out and rescales.
    window->Bounds = {5, 5, 5, 5};
    doubled->Activated();
    RunDueDelayedActions();
    EXPECT_TRUE(relaidOut());
    // Going from 2 to 2 is a factor of 1, so the pointer stays at 50, 25 and is not halved again.
    EXPECT_EQ(root.LastMousePosition(), Int2Pair(50, 25));
}

// The title and value helpers must accept a null definition: the title shrinks to its suffix and
// the value is absent.
TEST(SettingsDefinitionRows, CaptureFreeHelpers) {
    EXPECT_TRUE(Rows::DefinitionRowVisible()());
    EXPECT_EQ(Rows::DefinitionTitle()(nullptr), ":") << "the suffix alone";
    EXPECT_EQ(Rows::DefinitionValue()(nullptr), std::nullopt);
    EXPECT_EQ(&Rows::DefinitionTitle(), &Rows::DefinitionTitle()) << "made once";
}

} // namespace SettingsChoiceRowsTests
} // namespace Veltor::Common
