/*
 * Checks how a table of keyed entries becomes a list grouped by category. The first tests call the
 * pure selectors: the name check, the category order and the entry order. The fixture then builds
 * row templates and translations and lets CategoryListPanel::Populate fill a container, whose rows
 * are read back and clicked. Populate takes its selection as two callbacks, one asking whether a
 * key is selected and one told of a click, so the tests can watch both.
 */
#include "Veltor.Mods.Common/UI/Browsers/CategoryListSelectors.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Browsers/CategoryListPanel.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CategoryListSelectorsTests {

using Entries = CategoryListSelectors::EntryTable;

// Takes its arguments by value and moves them on; the descriptions may be left out for tests that
// only look at order.
CategoryListEntry Entry(std::string category, int32_t order, std::vector<CategoryListDescription> descriptions = {}) {
    return CategoryListEntry{std::move(category), order, std::move(descriptions)};
}

// Either marker character, ~ or !, makes a name not plain at any position, while the empty string
// counts as plain.
TEST(CategoryListSelectors, ThePlainNameTestRejectsTheMarkerCharactersAnywhere) {
    const std::pair<const char*, bool> cases[] = {{"", true},       {"tank", true}, {"~tank", false}, {"ta~nk", false},
                                                  {"tank!", false}, {"!", false},   {"a b-c", true}};
    for (const auto& [text, plain] : cases) EXPECT_EQ(CategoryListSelectors::PlainNameTest(text), plain) << text;
}

// The table names vehicles first, yet infantry comes first in the result, and each category
// appears once however many entries share it. Within infantry, scout at -1 precedes rifle and
// medic, which both have 5 and stay in table order, so the sort must be stable.
TEST(CategoryListSelectors, CategoriesComeOnceInOrderAndTheirEntriesByOrderingNumber) {
    const Entries entries = {{"tank", Entry("vehicles", 2)},
                             {"rifle", Entry("infantry", 5)},
                             {"jeep", Entry("vehicles", 1)},
                             {"medic", Entry("infantry", 5)},
                             {"scout", Entry("infantry", -1)}};
    EXPECT_EQ(CategoryListSelectors::Categories(entries), (std::vector<std::string>{"infantry", "vehicles"}));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : CategoryListSelectors::EntriesOf(entries, "infantry")) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"scout", "rifle", "medic"})) << "equal numbers keep the table's order";
    // An unknown category gives an empty list and not an error.
    EXPECT_TRUE(CategoryListSelectors::EntriesOf(entries, "aircraft").empty());
    EXPECT_FALSE(CategoryListSelectors::HeaderNeverSelected());
    EXPECT_EQ(CategoryListSelectors::ItemNumber({42}), 42);
}

class CategoryListPanelTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the files and templates already
    // exist when they are used here.
    CategoryListPanelTest() {
        const std::vector<std::string> translations = {"list.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        // The header and entry templates get the same kind of label, which lets LabelOf read both
        // kinds of row.
        for (ListRowControl* row : {header.get(), entry.get()}) {
            row->Id = "TEMPLATE";
            auto label = std::make_shared<HintLabelControl>();
            label->Id = CategoryListPanel::LabelId;
            label->FontName = "Regular";
            label->Bounds = IntRect(0, 0, 200, 20);
            // A text no translation contains, so a row that still shows it is known to have kept
            // its template's text.
            label->TextSource = []() -> std::optional<std::string> { return "template"; };
            row->AddChild(label);
        }
        fonts.Add("Regular");
    }
    static std::string LabelOf(const WidgetNode& row) {
        // The cast is there because GetById is called on a non-const widget; nothing is changed.
        // The row must have a label with a text, since neither result is checked.
        return *const_cast<WidgetNode&>(row).GetById<TextLabelControl>(CategoryListPanel::LabelId)->TextSource();
    }

    Veltor::Testing::MemoryFileSystem texts{{"list.ftl", "infantry = Infantry\nvehicles = Vehicles\n"
                                                         "name-rifle = Rifleman\n"}};
    UiTesting::FakeFonts fonts;
    std::shared_ptr<ListRowControl> header = std::make_shared<ListRowControl>();
    std::shared_ptr<ListRowControl> entry = std::make_shared<ListRowControl>();
    std::shared_ptr<ContainerWidget> list = std::make_shared<ContainerWidget>();
};

// Five rows are expected for three entries: Infantry, rifle, Vehicles, tank (order 0), jeep (order
// 1). Rifle shows the name of its primary description, although another one stands before it.
TEST_F(CategoryListPanelTest, HeadersAreNeverSelectedAndEntriesShowTheirPrimaryName) {
    const Entries entries = {
        {"rifle", Entry("infantry", 1, {{false, "name-other"}, {true, "name-rifle"}})},
        {"jeep", Entry("vehicles", 1, {{false, "name-jeep"}})},
        {"tank", Entry("vehicles", 0, {{true, ""}})},
    };
    std::vector<std::string> chosen;
    CategoryListPanel::Populate(
        *list, header.get(), entry.get(), entries, [](const std::string& key) { return key == "jeep"; },
        [&](const std::string& key) { chosen.push_back(key); });
    const auto& rows = list->Children();
    // Stops the test on a wrong count, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(LabelOf(*rows[0]), "Infantry");
    EXPECT_EQ(LabelOf(*rows[1]), "Rifleman");
    EXPECT_EQ(LabelOf(*rows[2]), "Vehicles");
    EXPECT_EQ(LabelOf(*rows[3]), "template") << "tank: a primary description without a name key";
    EXPECT_EQ(LabelOf(*rows[4]), "template") << "jeep: no primary description";
    // Rows 0 and 2 are the headers. The loop variable hides the fixture's template of the same
    // name.
    for (std::size_t header : {0u, 2u}) {
        auto& row = dynamic_cast<ListRowControl&>(*rows[header]);
        EXPECT_FALSE(row.SelectedCheck());
        row.Activated();
    }
    EXPECT_TRUE(chosen.empty()) << "a header click changes nothing";
    // Jeep is the key the selection callback accepts, and it is the last row.
    EXPECT_TRUE(dynamic_cast<ListRowControl&>(*rows[4]).SelectedCheck());
    dynamic_cast<ListRowControl&>(*rows[1]).Activated();
    EXPECT_EQ(chosen, std::vector<std::string>{"rifle"});

    // The second argument is the fallback, returned when no primary description gives a name, as
    // for jeep.
    EXPECT_EQ(CategoryListSelectors::DisplayName(entries[0].second, "given"), "Rifleman");
    EXPECT_EQ(CategoryListSelectors::DisplayName(entries[1].second, "given"), "given");
}

} // namespace CategoryListSelectorsTests
} // namespace Veltor::Common
