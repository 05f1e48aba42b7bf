#include "Veltor.Mods.Common/UI/Media/MediaPlaybackPanel.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Graphics/VideoLoader.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Displays/CallbackSpriteControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackHandlers.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Game/DataTree/Localization.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MediaPlaybackPanelTests {

using P = MediaPlaybackPanel;

// A video of "<frames>" frames, 16 x 16, at 10 frames a second.
class CountedVideo final : public VideoDecoder {
public:
    // 256 pixels for 16 x 16. Unlike the frame data, the index moves with AdvanceFrame and returns
    // to 0 on Reset.
    explicit CountedVideo(uint16_t count) : count_(count), pixels_(256, 0xFF000000u) {}
    uint8_t FrameRate() const override { return 10; }
    uint16_t FrameCount() const override { return count_; }
    uint16_t Width() const override { return 16; }
    uint16_t Height() const override { return 16; }
    std::span<const uint32_t> CurrentFrameData() const override { return pixels_; }
    int32_t CurrentFrameIndex() const override { return index_; }
    void AdvanceFrame() override { ++index_; }
    void Reset() override { index_ = 0; }
    bool HasAudio() const override { return false; }
    std::span<const uint8_t> AudioData() const override { return {}; }
    int32_t AudioChannels() const override { return 1; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return 22050; }

private:
    uint16_t count_;
    int32_t index_ = 0;
    std::vector<uint32_t> pixels_;
};

// Reads files of the form "video <frames>".
class CountedVideoLoader final : public Object, public VideoLoader {
public:
    // Reads the stream to its end one byte at a time and parses the text: "video 30" gives a
    // decoder of 30 frames. A null result means that this loader does not know the format; "not a
    // video" ends there, since it fails on the first letter.
    std::unique_ptr<VideoDecoder> TryLoadVideo(Stream& stream, bool) override {
        std::string text;
        uint8_t byte = 0;
        while (stream.Read(std::span<uint8_t>(&byte, 1)) == 1) text.push_back(static_cast<char>(byte));
        int count = 0;
        if (std::sscanf(text.c_str(), "video %d", &count) != 1) return nullptr;
        return std::make_unique<CountedVideo>(static_cast<uint16_t>(count));
    }
    // Describes the class once, on the first call. The fixture holds its loaders as plain Object
    // pointers, so the VideoLoader interface has to be declared here to be found through the type
    // information.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CountedVideoLoader>("CountedVideoLoader").Interface<VideoLoader>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Opens nothing: it notes the colour it was asked to show and keeps the callback, so a test can
// look at the state in between and pick the colour when it wants to.
class RecordingChooser final : public ColourChooserService {
public:
    void Show(ClickableControl&, int32_t argb, const ChosenCallback& onChosen) override {
        shown = argb;
        chosen = onChosen;
    }
    int32_t shown = 0;
    ChosenCallback chosen;
};

// Gives the child its id before it joins the parent and returns it, so the fixture and the tree
// share ownership. The default argument is instantiated only where it is used, so a control that
// needs constructor arguments can be passed in ready-made.
template <class T>
std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, std::shared_ptr<T> child = std::make_shared<T>()) {
    child->Id = std::string(id);
    parent.AddChild(child);
    return child;
}

// Holds everything the panel refers to, so a test needs just Open and then the widgets. The panel
// is not built in SetUp, which lets a test change the tree first.
class MediaPlaybackPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // No translations: the panel's texts are their keys.
        static const ::Veltor::Testing::MemoryFileSystem noTexts{{"media.ftl", ""}};
        const std::vector<std::string> textFiles = {"media.ftl"};
        Localization::Shared().Initialize("en", textFiles, noTexts);
        renderer = presentation.PalettedRenderer();
        // One extension for each of the four kinds. ".txt" is left out, so text files are of no
        // kind and hidden at the start.
        section.SpriteExtensions = {".png"};
        section.ModelExtensions = {".vxl"};
        section.SoundExtensions = {".wav"};
        section.VideoExtensions = {".vid"};

        Testing::WaveFileBuilder wave;
        // 0.1 s of silence at 22050 Hz.
        wave.Fmt(1, 1, 22050, 2, 16).Chunk("data", std::vector<uint8_t>(4410, 0));
        // The names choose the outcome: "one.png" has a single frame, "broken.png" makes the
        // sprite loader throw, "noise.vid" is refused by the video loader, and "tank.vxl" has no
        // working model preview here.
        art = std::make_shared<::Veltor::Testing::MemoryPackage>(
            "art", std::map<std::string, std::string>{{"tank.png", ""},
                                                      {"one.png", ""},
                                                      {"broken.png", ""},
                                                      {"tank.vxl", ""},
                                                      {"tone.wav", std::string(wave.bytes.begin(), wave.bytes.end())},
                                                      {"intro.vid", "video 30"},
                                                      {"noise.vid", "not a video"},
                                                      {"readme.txt", ""}});
        // The package's own name and its mount name differ, so tests can tell which one is
        // displayed or put before a file name.
        extra = std::make_shared<::Veltor::Testing::MemoryPackage>(
            "/some/other/place", std::map<std::string, std::string>{{"flag.png", ""}});
        texts = std::make_shared<::Veltor::Testing::MemoryPackage>("texts",
                                                                   std::map<std::string, std::string>{{"a.txt", ""}});
        // The mount order is the order of the rows, which is why "flag.png" comes last in the
        // lists the tests expect.
        files.Mount(art);
        files.Mount(extra, "extra");
        files.Mount(texts);
        soundLoaders.push_back(std::make_unique<WavSoundLoader>());
        videoLoaders.push_back(std::make_unique<CountedVideoLoader>());
        // Two different volumes, so a test can tell which of them a sound was played at and
        // whether the music came back to its own.
        settings.MusicVolume = 0.5f;
        settings.SoundVolume = 0.75f;

        auto& w = *panel;
        list = Add<ScrollAreaControl>(w, P::AssetListId);
        list->Bounds = IntRect(0, 0, 200, 200);
        // The panel takes its rows from this template, so the row and its label have to be in the
        // list before the panel is built.
        auto row = Add<ListRowControl>(*list, P::RowTemplateId);
        row->Bounds = IntRect(0, 0, 200, 20);
        auto label = Add<HintLabelControl>(*row, P::RowLabelId);
        label->Bounds = IntRect(0, 0, 190, 20);
        label->FontName = "Regular";
        source = Add<ChoiceButtonControl>(w, P::SourceButtonId);
        kinds = Add<ChoiceButtonControl>(w, P::KindButtonId);
        colour = Add<ChoiceButtonControl>(w, P::ColourButtonId);
        // The swatch goes inside the colour button, not directly under the panel.
        swatch = Add<ColourBlockControl>(*colour, P::ColourSwatchId);
        sprite = Add<CallbackSpriteControl>(w, P::SpritePreviewId, std::make_shared<CallbackSpriteControl>(*renderer));
        model = Add<ContainerWidget>(w, P::ModelPreviewId);
        video = Add<MoviePlaybackControl>(w, P::VideoPlayerId);
        video->Bounds = IntRect(0, 0, 64, 64);
        failure = Add<TextLabelControl>(w, P::FailureLabelId);
        palette = Add<ChoiceButtonControl>(w, P::PaletteButtonId);
        filter = Add<TextInputControl>(w, P::FilterInputId);
        filter->FontName = "Regular";
        slider = Add<SliderControl>(w, P::FrameSliderId);
        frameText = Add<TextLabelControl>(w, P::FrameTextId);
        play = Add<ClickableControl>(w, P::PlayButtonId);
        pause = Add<ClickableControl>(w, P::PauseButtonId);
        stop = Add<ClickableControl>(w, P::StopButtonId);
        next = Add<ClickableControl>(w, P::NextButtonId);
        previous = Add<ClickableControl>(w, P::PreviousButtonId);
        frameControls = Add<ContainerWidget>(w, P::FrameControlsId);
        ticker = Add<ActionHookControl>(w, P::TickerId);
        close = Add<ClickableControl>(w, P::CloseButtonId);
    }
    // The panel refers to the fixture's widgets, files and settings, so it is destroyed before the
    // base fixture takes its own part down.
    void TearDown() override {
        opened.reset();
        ButtonTest::TearDown();
    }

    P::Services Services() {
        P::Services s;
        s.Files = &files;
        s.Browser = &section;
        // The vectors own their loaders through unique_ptr and cannot be copied, so the services
        // get just a view of them. The vectors must stay unchanged for as long as the panel is in
        // use.
        s.SoundLoaders = soundLoaders;
        s.VideoLoaders = videoLoaders;
        // Counts its calls and keeps the last name, which lets a test see whether frames were
        // loaded again and under which prefix. Names other than "one.png" and "broken.png" give
        // four frames.
        s.LoadSprites = [this](const std::string& name) {
            ++spriteLoads;
            lastSprite = name;
            if (name == "broken.png") throw ContentError("broken.png is no image");
            P::Sprites frames;
            const int count = name == "one.png" ? 1 : 4;
            for (int i = 0; i < count; ++i)
                frames.push_back(UiTesting::MakeSprite(UiTesting::PlainSheet(), IntRect(0, 0, 8, 4)));
            return frames;
        };
        // "terrain" comes first and is the palette at the start; "player" is the one that follows
        // the preview colour, so the two cover the colour button disabled and enabled.
        s.PaletteNames = {"terrain", "player"};
        s.RemappablePalettes = {"player"};
        s.Sounds = SoundPlayer::Current();
        s.Colours = &chooser;
        s.PreviewColour = ArgbColor(0xFF102030u);
        // Builds a new panel at each call, with the one template box from which the menu's rows
        // are made.
        s.LoadKindPanel = [] {
            auto kindPanel = std::make_shared<ContainerWidget>();
            auto box = Add<ClickableControl>(*kindPanel, P::KindTemplateId);
            box->Bounds = IntRect(0, 0, 100, 20);
            return std::static_pointer_cast<WidgetNode>(kindPanel);
        };
        return s;
    }
    // The reference holds until TearDown. If the constructor throws, opened stays empty, and Load
    // must not be called.
    P& Open() {
        opened = std::make_unique<P>(
            *panel, [this] { ++exits; }, Services());
        return *opened;
    }
    bool Load(const std::string& name) { return opened->LoadEntry(art, name); }
    // Sets the text and then runs the edit hook by hand, as typing would, so that the list is
    // filtered again.
    void Edit(std::string_view text) {
        filter->SetText(text);
        filter->OnTextEdited();
    }

    ::Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> renderer;
    MediaBrowserSection section;
    ContentFileSystem files{"test", nullptr, std::vector<std::unique_ptr<PackageLoader>>{}};
    std::shared_ptr<::Veltor::Testing::MemoryPackage> art, extra, texts;
    std::vector<std::unique_ptr<Object>> soundLoaders, videoLoaders;
    RecordingChooser chooser;
    int spriteLoads = 0;
    std::string lastSprite;
    int exits = 0;

    std::shared_ptr<ScrollAreaControl> list;
    std::shared_ptr<ChoiceButtonControl> source, kinds, colour, palette;
    std::shared_ptr<ColourBlockControl> swatch;
    std::shared_ptr<CallbackSpriteControl> sprite;
    std::shared_ptr<ContainerWidget> model, frameControls;
    std::shared_ptr<MoviePlaybackControl> video;
    std::shared_ptr<TextLabelControl> failure, frameText;
    std::shared_ptr<TextInputControl> filter;
    std::shared_ptr<SliderControl> slider;
    std::shared_ptr<ClickableControl> play, pause, stop, next, previous, close;
    std::shared_ptr<ActionHookControl> ticker;
    std::unique_ptr<P> opened;
};

TEST_F(MediaPlaybackPanelTest, TheListFollowsTheKindsTheFilterAndTheSource) {
    P& p = Open();
    using Names = std::vector<std::string>;
    // Eight files in art and one each in the other two packages.
    EXPECT_EQ(p.Rows().size(), 10u) << "every file with an extension, the texts too";
    EXPECT_EQ(p.VisibleRows(), (Names{"broken.png", "intro.vid", "noise.vid", "one.png", "tank.png", "tank.vxl",
                                      "tone.wav", "flag.png"}))
        << "in mount order; the mask 15 hides the texts";
    p.ToggleKind(MediaFileList::OtherKind);
    EXPECT_EQ(p.VisibleRows().size(), 10u) << "flag 16 shows the files of no kind";
    // Toggling flips each bit given: 31 without 16 and 1 is 14, which leaves models, sounds and
    // videos. The next toggle brings the sprites back and the mask to 15.
    p.ToggleKind(MediaFileList::OtherKind | MediaFileList::SpriteKind);
    EXPECT_EQ(p.VisibleRows(), (Names{"intro.vid", "noise.vid", "tank.vxl", "tone.wav"}));
    p.ToggleKind(MediaFileList::SpriteKind);

    // Three capitals match the longer lower-case names; the first shown loads.
    Edit("TAN");
    EXPECT_EQ(p.VisibleRows(), (Names{"tank.png", "tank.vxl"}));
    EXPECT_EQ(p.CurrentFileName(), "tank.png");
    ASSERT_NE(p.Frames(), nullptr);
    EXPECT_EQ(p.Frames()->size(), 4u);
    // Escape empties the text and shows everything again; a second one only
    // gives the focus up.
    filter->OnEscapeKey(KeyboardInput{});
    EXPECT_EQ(filter->Text(), "");
    EXPECT_EQ(p.VisibleRows().size(), 8u);
    EXPECT_TRUE(filter->OnEscapeKey(KeyboardInput{}));

    // Sources: the packages with a file of the four kinds.
    ASSERT_EQ(p.Sources().size(), 2u);
    EXPECT_EQ(p.SourceDisplayName(extra.get()), "extra") << "the explicit mount name";
    EXPECT_EQ(p.SourceDisplayName(art.get()), "art");
    // With no source selected the button shows the name given for a null package.
    EXPECT_EQ(source->LabelTextSource(), p.SourceDisplayName(nullptr));
    p.SelectSource(extra);
    EXPECT_EQ(p.VisibleRows(), (Names{"flag.png"}));
    EXPECT_EQ(source->LabelTextSource(), "extra");
    ASSERT_TRUE(p.LoadEntry(extra, "flag.png"));
    EXPECT_EQ(p.CurrentFileName(), "flag.png");
    EXPECT_EQ(lastSprite, "extra|flag.png") << "the explicit mount prefix names the file";
    // "tank.png" was already loaded when the filter picked it, so loading it again must not reach
    // LoadSprites.
    const int loads = spriteLoads;
    ASSERT_TRUE(Load("tank.png"));
    EXPECT_EQ(spriteLoads, loads) << "the frames of a name are kept";
    // Its frames are kept, yet the load fails: whether the package holds the file is checked
    // before the kept frames can be used.
    EXPECT_FALSE(p.LoadEntry(extra, "tank.png")) << "the package does not hold it";
    EXPECT_FALSE(p.LoadEntry(art, "")) << "no name";
}

// The handlers' entry test and row builder against the real panel: the
// kinds of its list, its filter and its entry table decide, and a row they
// make plays its entry.
TEST_F(MediaPlaybackPanelTest, TheHandlersAcceptTheListedEntriesOfTheShownKindsAndPlayTheirRows) {
    P& p = Open();
    (void)p.VisibleRows();
    MediaPlaybackHandlers& handlers = p.Handlers();
    EXPECT_TRUE(handlers.AcceptsEntry("tank.png"));
    EXPECT_TRUE(handlers.AcceptsEntry("tone.wav"));
    EXPECT_FALSE(handlers.AcceptsEntry("missing.png")) << "not listed";
    // The handlers see the change at once, without being rebuilt: they ask the panel for its
    // current mask.
    p.ToggleKind(MediaFileList::SpriteKind);
    EXPECT_FALSE(handlers.AcceptsEntry("tank.png")) << "its kind is hidden";
    EXPECT_TRUE(handlers.AcceptsEntry("tank.vxl"));
    p.ToggleKind(MediaFileList::SpriteKind);
    Edit("TONE");
    EXPECT_FALSE(handlers.AcceptsEntry("tank.png")) << "filtered out";

    // "one.png" does not match the filter "TONE", but a row can still be made and played: the
    // filter decides what is accepted into the list, not what can be loaded.
    const std::shared_ptr<ListRowControl> row = handlers.MakeRow("one.png");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Activated);
    row->Activated();
    EXPECT_EQ(p.CurrentFileName(), "one.png");
}

TEST_F(MediaPlaybackPanelTest, TheKindMenuTicksAndTogglesEachKind) {
    P& p = Open();
    // The menu is attached by the click, so it cannot be looked for earlier.
    kinds->Activated();
    ASSERT_NE(kinds->AttachedPanel(), nullptr);
    // Rows are picked out by type, so children of other types would not disturb the count of five,
    // one for each flag.
    std::vector<ClickableControl*> rows;
    for (const auto& child : kinds->AttachedPanel()->Children())
        if (auto* row = TypeCast<ClickableControl>(child.get())) rows.push_back(row);
    ASSERT_EQ(rows.size(), 5u);
    int ticked = 0;
    for (ClickableControl* row : rows) ticked += row->EmphasisCheck() ? 1 : 0;
    EXPECT_EQ(ticked, 4) << "15 at the start";
    // The last row is the flag for files of no kind: 15 + 16 is 31.
    rows.back()->Activated();
    EXPECT_EQ(p.KindMask(), 31);
    EXPECT_TRUE(rows.back()->EmphasisCheck());
    EXPECT_EQ(p.VisibleRows().size(), 10u) << "the list was rebuilt";
}

TEST_F(MediaPlaybackPanelTest, SpriteFramesStepWrapAndAnimate) {
    P& p = Open();
    ASSERT_TRUE(Load("one.png"));
    next->Activated();
    EXPECT_EQ(p.FrameIndex(), 0);
    previous->Activated();
    EXPECT_EQ(p.FrameIndex(), 0) << "one frame: both stay on 0";
    EXPECT_FALSE(frameControls->IsShown()) << "one frame needs no frame controls";

    ASSERT_TRUE(Load("tank.png"));
    EXPECT_TRUE(frameControls->IsShown());
    EXPECT_TRUE(sprite->IsShown());
    EXPECT_FALSE(failure->IsShown());
    EXPECT_TRUE(palette->IsShown());
    // The slider runs over frame indices, so four frames end at 3 but get four ticks.
    EXPECT_EQ(slider->Maximum, 3.0f);
    EXPECT_EQ(slider->TickCount, 4);
    previous->Activated();
    EXPECT_EQ(p.FrameIndex(), 3) << "four frames: previous from 0 gives 3";
    // Sprites show the index and the last index, both counted from zero. Videos count from one.
    EXPECT_EQ(frameText->TextSource(), "3 / 3");
    EXPECT_EQ(sprite->SpriteSource(), p.Frames()->at(3));
    next->Activated();
    EXPECT_EQ(p.FrameIndex(), 0) << "next wraps";

    ticker->RunHook();
    EXPECT_EQ(p.FrameIndex(), 0) << "the ticker steps only while playing";
    EXPECT_TRUE(play->IsShown());
    EXPECT_FALSE(pause->IsShown());
    play->Activated();
    EXPECT_TRUE(p.Playing());
    EXPECT_FALSE(play->IsShown());
    EXPECT_TRUE(pause->IsShown());
    // Each run of the hook moves one frame on while playing, so two runs go from 0 to 2.
    ticker->RunHook();
    ticker->RunHook();
    EXPECT_EQ(p.FrameIndex(), 2);
    slider->SetValue(1.4f);
    EXPECT_EQ(p.FrameIndex(), 1) << "the slider's value, rounded";

    // Stop without a sound rewinds and clears playing.
    stop->Activated();
    EXPECT_EQ(p.FrameIndex(), 0);
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(slider->Value, 0.0f);

    EXPECT_EQ(sprite->PaletteNameSource(), "terrain");
    EXPECT_TRUE(colour->IsDisabled()) << "the palette follows no colour";
    // The colour button depends on whether the palette is in RemappablePalettes, and "player" is.
    p.SetCurrentPalette("player");
    EXPECT_FALSE(colour->IsDisabled());
    colour->Activated();
    // The chooser takes the colour as a signed 32-bit number, hence the cast: 0xFF102030 is above
    // the largest int32.
    EXPECT_EQ(chooser.shown, static_cast<int32_t>(0xFF102030u));
    ASSERT_TRUE(chooser.chosen);
    // The choice arrives after Show has returned. The panel's colour and the swatch both change,
    // so the swatch reads the panel's current colour.
    chooser.chosen(static_cast<int32_t>(0xFF00FF00u));
    EXPECT_EQ(p.PreviewColour().Argb, 0xFF00FF00u);
    EXPECT_EQ(swatch->CurrentColour().Argb, 0xFF00FF00u);
}

TEST_F(MediaPlaybackPanelTest, ASoundPlaysMutesTheMusicAndStopsAlone) {
    P& p = Open();
    // A sprite moved to its second frame comes first, so the sound has a preview to replace and
    // the sprite has to disappear.
    ASSERT_TRUE(Load("tank.png"));
    next->Activated();
    ASSERT_TRUE(Load("tone.wav"));
    EXPECT_TRUE(p.SoundLoaded());
    EXPECT_EQ(settings.MusicVolume, 0.0f) << "muted while previewing";
    EXPECT_EQ(p.SavedMusicVolume(), 0.5f);
    // About 0.1 s at 22050 samples a second (the loader's length).
    EXPECT_NEAR(slider->Maximum, 0.1f * 22050.0f, 30.0f);
    // A sound has no frames to mark, so the tick count goes back to 0.
    EXPECT_EQ(slider->TickCount, 0);
    EXPECT_TRUE(frameControls->IsShown());
    EXPECT_FALSE(next->IsShown());
    EXPECT_FALSE(sprite->IsShown());
    EXPECT_TRUE(frameText->TextSource().value_or("").starts_with("0.10")) << frameText->TextSource().value_or("");

    play->Activated();
    // One sound after the click: loading "tone.wav" has not played it.
    ASSERT_EQ(output->Played.size(), 1u);
    EXPECT_EQ(output->Played[0]->Level, 0.75f) << "at the sound volume";
    EXPECT_TRUE(play->IsShown()) << "a loaded sound can be played again";
    output->Played[0]->Seconds = 0.05f;
    // The slider counts samples, so 0.05 s at 22050 a second is 1102.5.
    EXPECT_FLOAT_EQ(p.FrameSliderValue(), 0.05f * 22050.0f);
    play->Activated();
    ASSERT_EQ(output->Played.size(), 2u);
    EXPECT_TRUE(output->Played[0]->Stopped) << "the new handle replaces the old one";

    stop->Activated();
    EXPECT_TRUE(output->Played[1]->Stopped);
    EXPECT_TRUE(p.SoundLoaded()) << "stop during a sound stops only the sound";

    // Closing stops the preview, gives the music back and runs onExit.
    close->Activated();
    EXPECT_FALSE(p.SoundLoaded());
    EXPECT_EQ(settings.MusicVolume, 0.5f);
    EXPECT_EQ(exits, 1);
}

TEST_F(MediaPlaybackPanelTest, AVideoLoadsWithoutPlayingAndLoadsAgainLater) {
    P& p = Open();
    ASSERT_TRUE(Load("intro.vid"));
    EXPECT_TRUE(p.VideoLoaded());
    EXPECT_TRUE(video->IsShown());
    EXPECT_FALSE(video->ClockRunning());
    // 30 frames give the indices 0 to 29, while the text below counts from one and reads "1 / 30"
    // on the first frame.
    EXPECT_EQ(slider->Maximum, 29.0f);
    EXPECT_EQ(frameText->TextSource(), "1 / 30");
    EXPECT_EQ(settings.MusicVolume, 0.0f);
    play->Activated();
    EXPECT_TRUE(video->ClockRunning());
    EXPECT_TRUE(pause->IsShown());
    pause->Activated();
    EXPECT_FALSE(video->ClockRunning());

    // Loading a sprite ends the video: the control lets go of its decoder and the music returns to
    // 0.5.
    ASSERT_TRUE(Load("tank.png"));
    EXPECT_FALSE(p.VideoLoaded());
    EXPECT_FALSE(video->IsShown());
    EXPECT_EQ(video->Video(), nullptr);
    EXPECT_EQ(settings.MusicVolume, 0.5f);
    ASSERT_TRUE(Load("intro.vid")) << "the same video opens again after another file";
    EXPECT_NE(video->Video(), nullptr);
}

TEST_F(MediaPlaybackPanelTest, AFailingFileShowsOnlyTheFailureLabel) {
    P& p = Open();
    // Three ways to fail: the sprite loader throws, the model cannot be previewed, and the video
    // loader refuses the contents.
    for (const char* name : {"broken.png", "tank.vxl", "noise.vid"}) {
        ::Veltor::Testing::CapturedLog log;
        // A good sprite is loaded in each round, so frames, palette button and frame controls are
        // there and have to be cleared by the failure, not merely absent.
        ASSERT_TRUE(Load("tank.png"));
        EXPECT_FALSE(Load(name)) << name;
        EXPECT_TRUE(p.LoadFailed()) << name;
        EXPECT_TRUE(failure->IsShown()) << name;
        EXPECT_FALSE(sprite->IsShown()) << name;
        EXPECT_FALSE(video->IsShown()) << name;
        EXPECT_FALSE(model->IsShown()) << name;
        EXPECT_FALSE(frameControls->IsShown()) << name;
        EXPECT_FALSE(palette->IsShown()) << name;
        EXPECT_EQ(p.Frames(), nullptr) << name;
        EXPECT_FALSE(p.VideoLoaded()) << name;
        EXPECT_EQ(settings.MusicVolume, 0.5f) << name << ": nothing of the failed load stays muted";
        // Counts the lines that hold the name, so a failure that is logged twice is caught as well
        // as one that is not logged.
        int named = 0;
        for (const std::string& line : log.Lines()) named += line.find(name) != std::string::npos ? 1 : 0;
        EXPECT_EQ(named, 1) << name << ": one log line names the file";
    }
    // A later good load clears the failure; the label does not stay up.
    ASSERT_TRUE(Load("one.png"));
    EXPECT_FALSE(p.LoadFailed());
    EXPECT_FALSE(failure->IsShown());
    EXPECT_FALSE(Load("readme.txt")) << "no preview for a file of no kind";
}

TEST_F(MediaPlaybackPanelTest, AMissingRequiredChildIsANullReference) {
    panel->RemoveChild(close.get());
    // A constructor that throws leaves an object whose destructor never runs, so the callbacks
    // already set on the widgets stay there. They have to notice by themselves that the panel is
    // gone: the edit hook does nothing and the sprite reports itself as not visible.
    EXPECT_THROW(Open(), NullReferenceError);
    // The controls bound before the failure find no panel.
    EXPECT_NO_THROW(filter->OnTextEdited());
    EXPECT_FALSE(sprite->IsVisible());
}

} // namespace MediaPlaybackPanelTests
} // namespace Veltor::Common
