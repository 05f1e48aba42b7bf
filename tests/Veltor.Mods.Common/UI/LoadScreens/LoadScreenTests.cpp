/*
 * Runs the load screens against a fake window, a hand-moved clock and files in memory, and checks
 * what they draw, how often they draw and what they decide at the start of a game. The fixture
 * gives each test fresh settings, messages and a type registry; MakeScreen then wires a screen to
 * the shared operations recorder before it is initialised. Drawing is checked through recorded
 * sprites and texts, and start decisions through the ordered list of calls the recorder kept.
 * Settings, messages and the widget root are process-wide, so tests set them up and reset them
 * around their own use.
 */
#include "Veltor.Game/Application/StartupOperations.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Manifest/PreloadCheck.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/LoadScreens/BackgroundLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/BlankLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/LogoStripeLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/MinimumWindowSection.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayCompatibility.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../UiDrawingFakes.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LoadScreenTests {

using UiTesting::RecordingDrawTarget;

// A grey PNG of that size: the sheets are told apart by their size.
std::string PngOfSize(int32_t width, int32_t height) {
    // Four bytes a pixel, so a 4 by 4 picture is filled with 64 bytes of 0x80.
    RawImage image(std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), 0x80), RawImageFormat::Bgra32,
                   width, height);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// A manifest section that holds loading back while told to.
class HoldingSection final : public ContentSection, public PreloadCheck {
public:
    bool HoldsLoadingBack() const override { return Hold; }
    // Static because the object creator makes the section from the manifest and the test never
    // holds the instance. SetUp puts it back to false, so a test that sets it cannot affect the
    // next.
    static inline bool Hold = false;
    // The description is built once, on first use. Its name is the key that a manifest writes for
    // this section, as in "HoldingSection:".
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HoldingSection>("HoldingSection")
                                          .Base<ContentSection>()
                                          .Interface<PreloadCheck>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Notes every operation with its argument; the answers are set up front.
class RecordingOperations final : public StartupOperations {
public:
    void Prepare() override { calls.push_back("prepare"); }
    void DirectConnect(const std::string& text) override { calls.push_back("direct " + text); }
    bool StartUnderWay() override {
        calls.push_back("under way?");
        return underWay;
    }
    void ShowMenuWorld() override { calls.push_back("menu"); }
    void Connect(const EndpointList& target) override { calls.push_back("connect " + target.ToString()); }
    void OpenFile(const std::string& path) override { calls.push_back("open " + path); }
    // The call is noted before the throw, so a failed lookup still shows up as "find beta" in the
    // expected list.
    const ContentManifest* FindInstalledContent(const std::string& id) override {
        calls.push_back("find " + id);
        if (lookupFails) throw KeyNotFoundError("no such content");
        return found;
    }
    // True only for the id of the manifest in found. This question is not noted, so it never
    // appears in the expected calls.
    bool IsInstalled(const std::string& id) override { return installed && found != nullptr && id == found->Id(); }
    void RememberContent(const std::string& id) override { calls.push_back("remember " + id); }
    // Notes the id and also the content key carried by the arguments, with "?" when it is absent.
    // "switch beta beta" therefore shows that both name the same content.
    void SwitchContent(const std::string& id, const LaunchArguments& arguments) override {
        calls.push_back("switch " + id + " " + arguments.GetValue(LaunchRecord::ContentKey, "?"));
    }
    // The answer is fixed; the tests look only at when the question comes.
    std::string PlatformQuery(std::string_view key) override {
        calls.push_back("query " + std::string(key));
        return "TestOS";
    }

    // The calls in the order they came. Screens made by one test share this list, so a test with
    // several cases clears it between them.
    std::vector<std::string> calls;
    bool underWay = false;
    bool lookupFails = false;
    bool installed = true;
    // Not owned: the test keeps the manifest alive for as long as a screen may ask for it.
    const ContentManifest* found = nullptr;
};

// Notes the ids it is asked for and makes an empty container for each.
class RecordingLoader final : public WidgetLoader {
public:
    // The new container is attached to the parent when there is one, and the number of arguments
    // is noted beside the id, so the two lists match index by index.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        ids.emplace_back(id);
        argumentCounts.push_back(args.Count());
        auto widget = std::make_shared<ContainerWidget>();
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }
    std::vector<std::string> ids;
    std::vector<std::size_t> argumentCounts;
};

// Common ground for the screen tests. The renderer base class supplies the window and makes a
// renderer only when a test calls MakeRenderer, which lets a test look at the state before there
// is one.
class LoadScreenTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        ResetSettingsForTesting();
        // The settings file lies in the test's temporary folder, so a screen that saves the
        // settings writes there and not into the user's own file.
        InitializeSettings(LaunchArguments({"SettingsFile=" + (folder.Path() / "settings.yaml").string()}));
        UseMessages("loading-messages = Loading\n");
        // Both section types must be registered before Manifest is called, since its object
        // creator finds the sections' types in this registry.
        registry.Add<MinimumWindowSection>();
        registry.Add<HoldingSection>();
        HoldingSection::Hold = false;
    }
    // Undoes SetUp in reverse: the settings go first, then the renderer.
    void TearDown() override {
        ResetSettingsForTesting();
        RendererTest::TearDown();
    }

    // Initialises the shared localization again from a single file. A test that calls this after
    // SetUp replaces the "Loading" message, and has to do so before it makes its screen, which
    // then holds the split messages.
    void UseMessages(std::string text) {
        texts.Set("load.ftl", std::move(text));
        const std::vector<std::string> translations = {"load.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }

    // Builds a manifest in memory from a fixed head plus the given sections. The sections are
    // appended as they are, so they need their own line breaks and tab indents.
    std::unique_ptr<ContentManifest> Manifest(std::string_view sections, std::string id = "alpha") {
        auto manifest = std::make_unique<ContentManifest>(
            std::move(id),
            Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: BlankLoadScreen\n" +
                                                                   std::string(sections)}}),
            "manifest.yaml");
        ObjectCreator creator(*manifest, registry);
        // Creates the section objects from the text; HoldingSection and MinimumWindowSection come
        // into being here.
        manifest->LoadCustomSections(creator);
        return manifest;
    }

    // Gives the screen its operations and clock before InitWith. The running content is "alpha"
    // whatever manifest is passed, and the start tests rely on that to tell the same content from
    // another.
    template <class Screen>
    std::unique_ptr<Screen> MakeScreen(const BlankLoadScreen::Settings& settings,
                                       const ContentManifest* manifest = nullptr) {
        auto screen = std::make_unique<Screen>();
        screen->SetOperations(operations);
        // The clock is set only on screens that derive from SheetLoadScreen; for a plain
        // BlankLoadScreen the call is not compiled at all.
        if constexpr (std::is_base_of_v<SheetLoadScreen, Screen>) screen->SetClock(clock);
        screen->InitWith(&files, manifest, "alpha", settings);
        return screen;
    }

    // Turns key and file name pairs into screen settings; a key that is left out stays unset,
    // which is how the tests leave out a density.
    static BlankLoadScreen::Settings Pictures(std::initializer_list<std::pair<const char*, const char*>> keys) {
        BlankLoadScreen::Settings settings;
        for (const auto& [key, value] : keys) settings.Set(key, value);
        return settings;
    }

    Veltor::Testing::MemoryFileSystem texts;
    Veltor::Testing::TempDirectory folder;
    TypeRegistry registry;
    std::shared_ptr<RecordingOperations> operations = std::make_shared<RecordingOperations>();
    // Stands still until a test advances it, so redraw limits can be checked to the millisecond.
    ManualMillisecondClock clock{1000};
    // Three edge lengths, 4, 8 and 12, let a test tell from the sheet's size which file was
    // loaded.
    Veltor::Testing::MemoryFileSystem files{
        {"one.png", PngOfSize(4, 4)}, {"two.png", PngOfSize(8, 8)}, {"three.png", PngOfSize(12, 12)}};
};

TEST_F(LoadScreenTest, TheBlankScreenDrawsOneEmptyFrameAndOnlyWithARenderer) {
    BlankLoadScreen screen;
    // Without a renderer the call does nothing and does not count as shown, so a later call can
    // still draw the frame.
    screen.Display();
    EXPECT_FALSE(screen.Displayed());
    MakeRenderer();
    screen.Display();
    screen.Display();
    EXPECT_TRUE(screen.Displayed());
    // The third Display finds the screen already shown and pumps no further frame.
    EXPECT_EQ(Window().pumps, 1);
}

TEST_F(LoadScreenTest, TheSheetFollowsTheWindowScaleAndItsDensityKeys) {
    MakeRenderer();
    struct Case {
        float scale;
        BlankLoadScreen::Settings keys;
        int32_t edge; // 0: no sheet
        int32_t density;
    };
    // A scale above 2 takes the 3x picture when it is named and falls back to 2x when it is not.
    // Exactly 2 takes 2x even with a 3x picture at hand, and 1 takes the plain one. Without
    // "Image" there is no sheet at all, whatever the other keys name.
    const Case cases[] = {
        {2.5f, Pictures({{"Image", "one.png"}, {"Image2x", "two.png"}, {"Image3x", "three.png"}}), 12, 3},
        {2.5f, Pictures({{"Image", "one.png"}, {"Image2x", "two.png"}}), 8, 2},
        {2.0f, Pictures({{"Image", "one.png"}, {"Image2x", "two.png"}, {"Image3x", "three.png"}}), 8, 2},
        {1.0f, Pictures({{"Image", "one.png"}, {"Image2x", "two.png"}, {"Image3x", "three.png"}}), 4, 1},
        {3.0f, Pictures({{"Image2x", "two.png"}, {"Image3x", "three.png"}}), 0, 0},
    };
    for (const Case& c : cases) {
        // Set before Display, which is where the sheet and density are picked. Each case uses a
        // new screen, so no sheet is carried over.
        Window().scale = c.scale;
        auto screen = MakeScreen<LogoStripeLoadScreen>(c.keys);
        screen->Display();
        EXPECT_EQ(screen->Density, c.density) << c.scale;
        if (c.edge == 0) {
            EXPECT_EQ(screen->LoadedSheet(), nullptr);
            continue;
        }
        ASSERT_NE(screen->LoadedSheet(), nullptr) << c.scale;
        EXPECT_EQ(screen->LoadedSheet()->Size(), Int2Pair(c.edge, c.edge)) << c.scale;
        EXPECT_EQ(screen->LoadedSheet()->CommitData()->SamplingFilter(), TextureFilter::Linear);
    }
}

TEST_F(LoadScreenTest, ASheetIsLoadedAgainWhenTheScaleChangesAndAMissingPictureNamesItself) {
    MakeRenderer();
    auto screen = MakeScreen<BackgroundLoadScreen>(Pictures({{"Image", "one.png"}, {"Image2x", "two.png"}}));
    screen->Display();
    std::shared_ptr<Sheet> first = screen->LoadedSheet();
    ASSERT_NE(first, nullptr);
    // The test holds on to both the old sheet and its texture. The disposal checked below
    // therefore has to be done by the screen and cannot come from a last reference going away.
    const std::shared_ptr<TextureApi> firstTexture = first->CommitData();
    // Steps over the redraw limit; with less than 200 the next Display would be skipped and prove
    // nothing about the sheet.
    clock.Advance(200);
    screen->Display();
    EXPECT_EQ(screen->LoadedSheet(), first);
    Window().scale = 2.0f;
    clock.Advance(200);
    screen->Display();
    EXPECT_EQ(screen->LastWindowScale, 2.0f);
    EXPECT_EQ(screen->LoadedSheet()->Size(), Int2Pair(8, 8));
    EXPECT_TRUE(firstTexture->IsDisposed()) << "the sheet of the old scale is released";

    files.Set("broken.png", "not a picture");
    // One file does not exist and the other exists but cannot be decoded. Both have to end in a
    // ContentError whose text holds the file name.
    for (const char* name : {"gone.png", "broken.png"}) {
        auto missing = MakeScreen<BackgroundLoadScreen>(Pictures({{"Image", name}}));
        try {
            missing->Display();
            ADD_FAILURE() << "no error for " << name;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

// The first frame comes at 1000. Calls at 1100 and 1199 are skipped, and the one at 1200 draws, so
// a gap of exactly 200 is enough. Skipped calls do not move the limit on, or the last call would
// be skipped too.
TEST_F(LoadScreenTest, ARedrawComesAtMostEveryFifthOfASecond) {
    MakeRenderer();
    auto screen = MakeScreen<LogoStripeLoadScreen>(Pictures({{"Image", "one.png"}}));
    screen->Display();
    clock.Advance(100);
    screen->Display();
    EXPECT_EQ(Window().pumps, 1);
    clock.Advance(99);
    screen->Display();
    EXPECT_EQ(Window().pumps, 1);
    clock.Advance(1);
    screen->Display();
    EXPECT_EQ(Window().pumps, 2);
}

TEST_F(LoadScreenTest, AHighDensityCutReadsItsScaledAreaAndDrawsAtItsPlainSize) {
    auto sheet = UiTesting::PlainSheet();
    // The area is given in plain units and multiplied by the density: 256 * 3 = 768 pixels are
    // read, while the drawn size is divided back to 256.
    SpriteFrame logo = SheetLoadScreen::CreateSprite(sheet, 3, {0, 0, 256, 256});
    EXPECT_EQ(logo.Bounds(), IntRect(0, 0, 768, 768));
    EXPECT_FLOAT_EQ(logo.Size().X, 256.0f);
    EXPECT_FLOAT_EQ(logo.Size().Y, 256.0f);
    EXPECT_EQ(logo.Channel(), SpriteFrame::FullColourChannel);
    // The offset is scaled like the size: 258 * 2 = 516 across, 253 * 2 = 506 wide and 256 * 2 =
    // 512 high.
    SpriteFrame stripe = SheetLoadScreen::CreateSprite(sheet, 2, {258, 0, 253, 256});
    EXPECT_EQ(stripe.Bounds(), IntRect(516, 0, 506, 512));
}

TEST_F(LoadScreenTest, TheLogoScreenCentresItsLogoTilesItsStripeAndWritesAMessageInTheCorner) {
    UseMessages("loading-messages = a, b,,c\n");
    MakeRenderer();
    // The odd width shows how the centre is rounded: (1001 - 256) / 2 is 372.5, and the logo is
    // expected at 372. The height gives (700 - 256) / 2 = 222 exactly.
    Window().pointSize = {1001, 700};
    RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& bold = fonts.Add("Bold");
    bold.Advance = 10;

    auto screen = MakeScreen<LogoStripeLoadScreen>(Pictures({{"Image", "one.png"}}));
    // The list is split at commas and the blank before "b" is trimmed. The empty entry between two
    // commas is kept and may be picked like the others.
    EXPECT_EQ(screen->Messages, (std::vector<std::string>{"a", "b", "", "c"}));
    screen->Display();
    EXPECT_EQ(screen->LogoPosition().X, 372.0f);
    EXPECT_EQ(screen->LogoPosition().Y, 222.0f);
    EXPECT_EQ(screen->StripeBounds(), IntRect(0, 222, 1001, 256));
    ASSERT_FALSE(draws.sprites.empty());
    // The stripe's copies first, every one inside the stripe, then the logo.
    const UiTesting::SpriteDraw& logo = draws.sprites.back();
    EXPECT_EQ(logo.Source, IntRect(0, 0, 256, 256));
    EXPECT_EQ(logo.Position.X, 372.0f);
    // Looks at all sprites but the last, which is the logo. Adding 1 on the left avoids a
    // wrap-around that size() - 1 would give for an empty list.
    for (std::size_t i = 0; i + 1 < draws.sprites.size(); ++i) {
        EXPECT_EQ(draws.sprites[i].Source.X, 258);
        EXPECT_GE(draws.sprites[i].Position.Y, 222.0f);
    }
    ASSERT_EQ(bold.draws.size(), 1u);
    const UiTesting::TextDraw& message = bold.draws[0];
    // Which message is picked is not fixed, so the test accepts any in the list and works out the
    // expected place from the one drawn.
    EXPECT_NE(std::find(screen->Messages.begin(), screen->Messages.end(), message.Text), screen->Messages.end());
    EXPECT_EQ(message.Colour, ArgbColor::FromArgb(255, 255, 255, 255));
    // Ten pixels a character, as set on the fake face. For "a" the message starts at 1001 - 10 -
    // 20 = 971, and for the empty one at 981.
    const int32_t width = static_cast<int32_t>(message.Text.size()) * 10;
    EXPECT_EQ(message.X, static_cast<float>(1001 - width - 20));
    EXPECT_EQ(message.Y, static_cast<float>(700 - 10 - 20));
}

TEST_F(LoadScreenTest, WithoutTheOneTimesPictureOnlyTheMessageIsDrawn) {
    MakeRenderer();
    RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& bold = fonts.Add("Bold");
    // Only a 2x picture is named, so no sheet is loaded. The message does not depend on the sheet
    // and is still drawn; SetUp's list has one entry, so its text is known exactly.
    auto screen = MakeScreen<LogoStripeLoadScreen>(Pictures({{"Image2x", "two.png"}}));
    screen->Display();
    EXPECT_TRUE(draws.sprites.empty());
    ASSERT_EQ(bold.draws.size(), 1u);
    EXPECT_EQ(bold.draws[0].Text, "Loading");
}

TEST_F(LoadScreenTest, TheBackgroundCoversTheWindowAndItsStartOnlyOpensTheMainMenu) {
    MakeRenderer();
    Window().pointSize = {300, 200};
    RecordingDrawTarget draws;
    auto screen = MakeScreen<BackgroundLoadScreen>(Pictures({{"Image", "one.png"}}));
    // No manifest was given, so there is no section that could hold loading back.
    EXPECT_TRUE(screen->BeforeLoad());
    screen->Display();
    EXPECT_EQ(screen->WindowBounds(), IntRect(0, 0, 300, 200));
    RecordingLoader loader;
    // The widget root is shared by the whole process; it is emptied first so that widgets of
    // earlier tests play no part.
    WidgetRoot::Instance().Reset();
    WidgetRoot::Instance().SetLoader(&loader);
    // The connect argument would send a BlankLoadScreen to the host. This screen has to ignore it
    // and load its menu without asking the operations anything.
    screen->StartGame(LaunchArguments({"Launch.Connect=host:1234"}));
    // The loader is a local of this test, so the shared root must let go of it before the test
    // ends.
    WidgetRoot::Instance().SetLoader(nullptr);
    WidgetRoot::Instance().Reset();
    EXPECT_EQ(loader.ids, std::vector<std::string>{"MAINMENU"});
    EXPECT_EQ(loader.argumentCounts, std::vector<std::size_t>{0});
    EXPECT_TRUE(operations->calls.empty()) << "no start decisions";
    ASSERT_EQ(draws.sprites.size(), 1u);
    // One copy, cut to the window from the picture's top-left.
    EXPECT_EQ(draws.sprites[0].Source, IntRect(0, 0, 300, 200));
    EXPECT_EQ(draws.sprites[0].Position.X, 0.0f);
}

TEST_F(LoadScreenTest, BeforeLoadingTheWindowSettingsFollowTheWindowAndThePreloadCheckDecides) {
    MakeRenderer();
    GraphicsSettings& graphics = CurrentSettings().Graphics;
    struct Case {
        const char* section;
        float scaleBefore, scaleAfter;
    };
    // A minimum that is too large in one direction alone brings the scale back to 1: the first
    // case by its width, the second by its height of 701. A minimum of 1000 by 700 still fits and
    // keeps 2. A scale below 1 is not raised, even where the minimum is too large both ways, and
    // without the section nothing changes.
    const Case cases[] = {
        {"MinimumWindowSection:\n\tWidth: 1024\n\tHeight: 600\n", 2.0f, 1.0f},
        {"MinimumWindowSection:\n\tWidth: 800\n\tHeight: 701\n", 1.5f, 1.0f},
        {"MinimumWindowSection:\n\tWidth: 1000\n\tHeight: 700\n", 2.0f, 2.0f},
        {"MinimumWindowSection:\n\tWidth: 1024\n\tHeight: 768\n", 0.75f, 0.75f},
        {"", 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // Declared before the screen, so it outlives the screen that was given a plain pointer to
        // it.
        std::unique_ptr<ContentManifest> manifest = Manifest(c.section);
        graphics.UIScale = c.scaleBefore;
        // Display and profile start at values other than 0, so it shows that BeforeLoad overwrites
        // them in every case, with or without a minimum size.
        graphics.VideoDisplay = 3;
        graphics.GlProfile = 2;
        auto screen = MakeScreen<BlankLoadScreen>({}, manifest.get());
        EXPECT_TRUE(screen->BeforeLoad());
        EXPECT_EQ(graphics.UIScale, c.scaleAfter) << c.section;
        EXPECT_EQ(graphics.VideoDisplay, 0);
        EXPECT_EQ(graphics.GlProfile, 0);
    }
    // A profile the window took stays.
    graphics.GlProfile = 0;
    std::unique_ptr<ContentManifest> held = Manifest("HoldingSection:\n");
    auto screen = MakeScreen<BlankLoadScreen>({}, held.get());
    // The section's presence alone does not stop loading; its answer does.
    EXPECT_TRUE(screen->BeforeLoad());
    // The same screen is asked again after the switch, so the check must be put anew on each call
    // and not be remembered.
    HoldingSection::Hold = true;
    EXPECT_FALSE(screen->BeforeLoad());
}

TEST_F(LoadScreenTest, TheStartDecisionsComeInTheirOrderAndTheFirstThatActsEndsThem) {
    // The cases keep plain pointers to these two manifests, so both have to live until the loop is
    // over.
    std::unique_ptr<ContentManifest> other = Manifest("", "beta");
    std::unique_ptr<ContentManifest> same = Manifest("", "alpha");
    struct Case {
        std::vector<std::string> words;
        bool underWay;
        const ContentManifest* found;
        bool lookupFails;
        bool prompt;
        std::vector<std::string> calls;
    };
    // A join address is handed on first but ends nothing; a start under way does. A valid connect
    // target shows the menu, connects and leaves the file unopened, while "nonsense" falls through
    // to the file. Content is looked up and offered to the prompt: a yes remembers it, and it is
    // switched to only if its id is not the running "alpha".
    const Case cases[] = {
        {{}, false, nullptr, false, true, {"prepare", "under way?", "menu"}},
        {{"Launch.Join=veltor-join:x"},
         false,
         nullptr,
         false,
         true,
         {"prepare", "query system", "direct veltor-join:x", "under way?", "menu"}},
        {{"Launch.Join=veltor-join:x"},
         true,
         nullptr,
         false,
         true,
         {"prepare", "query system", "direct veltor-join:x", "under way?"}},
        {{"Launch.Connect=host:1234", "Launch.Open=m.vrep"},
         false,
         nullptr,
         false,
         true,
         {"prepare", "under way?", "menu", "connect host:1234"}},
        {{"Launch.Connect=nonsense", "Launch.Open=m.vrep"},
         false,
         nullptr,
         false,
         true,
         {"prepare", "under way?", "open m.vrep"}},
        {{"Launch.Content=beta"},
         false,
         other.get(),
         false,
         true,
         {"prepare", "under way?", "find beta", "remember beta", "switch beta beta"}},
        {{"Launch.Content=beta"},
         false,
         other.get(),
         false,
         false,
         {"prepare", "under way?", "find beta", "switch beta beta"}},
        {{"Launch.Content=alpha"},
         false,
         same.get(),
         false,
         true,
         {"prepare", "under way?", "find alpha", "remember alpha"}},
        {{"Launch.Content=beta"}, false, nullptr, true, false, {"prepare", "under way?", "find beta"}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases, so its list is emptied and its answers are set
        // before each screen starts.
        operations->calls.clear();
        operations->underWay = c.underWay;
        operations->found = c.found;
        operations->lookupFails = c.lookupFails;
        auto screen = MakeScreen<BlankLoadScreen>({});
        std::vector<const ContentManifest*> prompted;
        // Stands in for the missing-content prompt: it notes the manifest it was offered and gives
        // the case's answer.
        screen->SetMissingContentPrompt(
            [&](const ContentManifest* content, const std::string& running, std::function<void()> callback) {
                EXPECT_EQ(running, "alpha");
                EXPECT_TRUE(callback);
                prompted.push_back(content);
                return c.prompt;
            });
        screen->StartGame(LaunchArguments(c.words));
        EXPECT_EQ(operations->calls, c.calls) << (c.words.empty() ? "" : c.words[0]);
        // The prompt comes once whenever content was asked for. After a failed lookup it still
        // comes, with a null manifest, which equals the case's found.
        if (c.found != nullptr || c.lookupFails) {
            ASSERT_EQ(prompted.size(), 1u);
            EXPECT_EQ(prompted[0], c.found);
        }
    }
}

TEST_F(LoadScreenTest, UninstalledContentIsNotSwitchedToAndTheSettingsAreSavedAtTheStart) {
    std::unique_ptr<ContentManifest> other = Manifest("", "beta");
    operations->found = other.get();
    operations->installed = false;
    auto screen = MakeScreen<BlankLoadScreen>({});
    // A "no" alone does not prevent the switch, as the case above with installed content shows.
    // Here the content is not installed either, so the calls end after "find beta".
    screen->SetMissingContentPrompt(
        [](const ContentManifest*, const std::string&, std::function<void()>) { return false; });
    screen->StartGame(LaunchArguments({"Launch.Content=beta"}));
    EXPECT_EQ(operations->calls, (std::vector<std::string>{"prepare", "under way?", "find beta"}));
    // The requested id stays in the launch record even though no switch took place.
    EXPECT_EQ(screen->Launch().ContentId, "beta");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "settings.yaml"));
}

TEST_F(LoadScreenTest, InstalledContentNeedsNoPrompt) {
    std::unique_ptr<ContentManifest> beta = Manifest("", "beta");
    // One installed package, "beta".
    ReplayCompatibility::Installation installed;
    // The lookup captures beta by reference and lends out a plain pointer, so the manifest has to
    // outlive the installation.
    installed.FindManifest = [&](std::string_view id) -> const ContentManifest* {
        return id == "beta" ? beta.get() : nullptr;
    };
    const ReplayCompatibility::Needs needs = ReplayCompatibility::Needs::Of(*beta);
    int dismissed = 0;
    // True means that nothing is missing and the caller may go on; the dismiss callback belongs to
    // a shown prompt and must not run.
    EXPECT_TRUE(ReplayCompatibility::PromptForMissingContent(&needs, installed, [&] { ++dismissed; }));
    EXPECT_EQ(dismissed, 0);
}

} // namespace LoadScreenTests
} // namespace Veltor::Common
