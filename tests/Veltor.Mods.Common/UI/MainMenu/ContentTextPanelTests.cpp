/*
 * Opens ContentTextPanel on a widget tree built in code and checks which text its one label shows.
 * The first file comes from the in-memory content files, the second from real directories on disk,
 * and both texts are tidied before they are shown. The fixture builds the tabs, the scroll area
 * and the label template before a test calls Open, since the panel looks them up by id. The
 * remaining tests call the static path and reading functions directly to pin down which names and
 * sizes they refuse.
 */
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextPanel.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextSection.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include "Veltor.Mods.Common/UI/ManifestLayoutContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Veltor::Common {
namespace ContentTextPanelTests {

// A manifest with the given text section, the content files in memory.
struct TextContent : Testing::ManifestLayoutContent {
    // The callback registers the section's type, so a test can describe its setup as plain
    // manifest text.
    explicit TextContent(const std::string& section)
        : ManifestLayoutContent(section, [](TypeRegistry& registry) { registry.Add<ContentTextSection>(); }) {}
};

// The parent and the caller share the child, so the fixture can keep a typed pointer to a widget
// and still check it after the panel has changed the tree.
template <class T>
std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, IntRect bounds = {}) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = bounds;
    parent.AddChild(child);
    return child;
}

class ContentTextPanelTest : public ::testing::Test {
protected:
    // The bounds matter to the layout checks: the tabs are 30 high and the area starts at y 10
    // with a height of 200. The font has to be registered before the template label names it.
    ContentTextPanelTest() {
        fonts.Add("Regular");
        Add<ChoiceButtonControl>(*widget, ServerJoinIds::BackButton);
        tabs = Add<ContainerWidget>(*widget, ContentTextPanel::TabContainerId, {0, 0, 300, 30});
        firstTab = Add<ChoiceButtonControl>(*tabs, ContentTextPanel::FirstTabId);
        secondTab = Add<ChoiceButtonControl>(*tabs, ContentTextPanel::SecondTabId);
        area = Add<ScrollAreaControl>(*widget, ContentTextPanel::ScrollAreaId, {0, 10, 300, 200});
        Add<TextLabelControl>(*area, ContentTextPanel::LabelTemplateId, {0, 0, 280, 5})->FontName = "Regular";
        // Written with a Windows line end on purpose; the tests expect a single "\n" in its place.
        std::ofstream(support.Path() / "licences.txt") << "second\r\ntext";
    }
    std::unique_ptr<ContentTextPanel> Open(TextContent& content) {
        return std::make_unique<ContentTextPanel>(*widget, content, nullptr,
                                                  std::vector<std::filesystem::path>{engine.Path(), support.Path()});
    }
    // Expects exactly one child, so a template left in the area or a label left over from the
    // other tab fails here as well. The at() call throws on an empty area instead of reading past
    // it.
    std::string Shown() const {
        EXPECT_EQ(area->Children().size(), 1u);
        auto* label = TypeCast<TextLabelControl>(area->Children().at(0).get());
        return label != nullptr && label->TextSource ? label->TextSource().value_or("") : "";
    }

    UiTesting::FakeFonts fonts;
    ::Veltor::Testing::TempDirectory engine, support;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> tabs;
    std::shared_ptr<ChoiceButtonControl> firstTab, secondTab;
    std::shared_ptr<ScrollAreaControl> area;
};

TEST_F(ContentTextPanelTest, WithOnlyTheSecondFileItShowsWithoutTabsAtFullHeight) {
    TextContent content("ContentTextSection:\n\tSecondFile: licences.txt\n");
    auto panel = Open(content);
    EXPECT_FALSE(panel->ShowingFirst());
    EXPECT_EQ(Shown(), "second\ntext");
    EXPECT_FALSE(tabs->Visible);
    // With the tabs hidden the area keeps the bounds the fixture gave it.
    EXPECT_EQ(area->Bounds, IntRect(0, 10, 300, 200));
    EXPECT_EQ(area->Children().at(0)->Bounds.Height, 20) << "fitted to two lines";
}

TEST_F(ContentTextPanelTest, WithBothFilesEachTabRebuildsTheOneLabel) {
    TextContent content("ContentTextSection:\n\tFirstTabCaption: Credits\n\tFirstFile: credits.txt\n"
                        "\tSecondFile: licences.txt\n");
    // The literal is split because a hex escape takes as many hex digits as follow, and the "f" of
    // "first" would be read as part of \xBF. The three bytes are a UTF-8 byte order mark, which
    // must not reach the label; the tab turns into four blanks.
    content.files.Set("credits.txt", "\xEF\xBB\xBF"
                                     "first\tline");
    auto panel = Open(content);
    EXPECT_TRUE(tabs->Visible);
    // The area moves down by the tabs' height and loses the same amount: y 10 + 30 = 40, height
    // 200 - 30 = 170, so its lower edge stays at 210.
    EXPECT_EQ(area->Bounds, IntRect(0, 40, 300, 170)) << "moved below the tabs";
    EXPECT_EQ(Shown(), "first    line");
    EXPECT_EQ(firstTab->LabelTextSource(), "Credits");
    EXPECT_TRUE(firstTab->EmphasisCheck());
    EXPECT_FALSE(secondTab->EmphasisCheck());
    secondTab->Activated();
    EXPECT_EQ(Shown(), "second\ntext");
    EXPECT_TRUE(secondTab->EmphasisCheck());
    firstTab->Activated();
    EXPECT_EQ(Shown(), "first    line");
}

TEST_F(ContentTextPanelTest, TheSecondPathMustStayInsideItsDirectories) {
    std::filesystem::create_directories(support.Path() / "docs");
    std::ofstream(support.Path() / "docs" / "a.txt") << "a";
    std::ofstream(engine.Path() / "x.txt") << "x";
    // The link leads from the support directory into the engine directory, which is itself one of
    // the roots. "out/x.txt" is still refused although its target exists and lies in an allowed
    // place.
    std::filesystem::create_directory_symlink(engine.Path(), support.Path() / "out");
    const std::vector<std::filesystem::path> roots{engine.Path(), support.Path()};
    EXPECT_EQ(ContentTextPanel::ResolvePlatformText("docs/a.txt", roots), support.Path() / "docs" / "a.txt");
    // Covers an absolute path, climbing at the start and in the middle of a path, backslashes and
    // the link. The middle climb starts with "docs", which exists, so checking the first part
    // alone would not catch it.
    for (const char* name : {"/etc/passwd", "../licences.txt", "docs/../../x.txt", "", "docs\\..\\a.txt", "out/x.txt"})
        EXPECT_THROW(ContentTextPanel::ResolvePlatformText(name, roots), IoError) << name;
    // A well-formed name that is found under neither root gets its own error type.
    EXPECT_THROW(ContentTextPanel::ResolvePlatformText("missing.txt", roots), FileNotFoundError);

    TextContent escaping("ContentTextSection:\n\tSecondFile: ../licences.txt\n");
    // Caught by hand because the message is checked too: it has to name the path as the manifest
    // wrote it.
    try {
        Open(escaping);
        ADD_FAILURE() << "opened";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("../licences.txt"), std::string::npos) << error.what();
    }
    TextContent missing("ContentTextSection:\n\tFirstFile: gone.txt\n");
    EXPECT_ANY_THROW(Open(missing)) << "the content file system's error";
}

TEST_F(ContentTextPanelTest, ATextPastTheCapIsRefused) {
    // The cap is inclusive: one byte more is refused, and after pop_back exactly MaxTextBytes
    // characters come back whole.
    std::string big(static_cast<std::size_t>(ContentTextPanel::MaxTextBytes) + 1, 'x');
    EXPECT_THROW(ContentTextPanel::ReadText(std::make_unique<MemoryStream>(::Veltor::Testing::Bytes(big)), "big.txt"),
                 IoError);
    big.pop_back();
    EXPECT_EQ(
        ContentTextPanel::ReadText(std::make_unique<MemoryStream>(::Veltor::Testing::Bytes(big)), "big.txt").size(),
        big.size());
    // A lone "\r" and a "\r\n" pair each become one "\n".
    EXPECT_EQ(ContentTextPanel::ReadText(std::make_unique<MemoryStream>(::Veltor::Testing::Bytes("a\rb\r\nc")), "t"),
              "a\nb\nc");
}

TEST_F(ContentTextPanelTest, WithoutFilesTheTextIsEmptyAndMissingPartsAreRefused) {
    TextContent content("");
    auto panel = Open(content);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(tabs->Visible);
    // A container without the expected children makes the constructor itself throw, before any
    // text is read.
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(ContentTextPanel(*bare, content, nullptr, {}), NullReferenceError);
}

} // namespace ContentTextPanelTests
} // namespace Veltor::Common
