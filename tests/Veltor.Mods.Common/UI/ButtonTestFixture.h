/*
 * Lets a test press a control and find out which sound and which panel image came of it. Make
 * places a control in the tree, Send passes pointer events through the root, and Sounds and
 * FirstSpriteX turn the recordings into names and numbers. The root, the sound player and the
 * graphics cache are shared by the whole process, so SetUp has to start them afresh and TearDown
 * has to give them back.
 */
#pragma once

// A headless widget tree for the button family's tests: the root with a
// panel, the test chrome (button, row and check box panels whose states
// have source X positions of their own, and check marks), a recording draw
// target, fake fonts ("Regular" and "Body") and a sound player over a
// recording output that knows the interface sounds "press" and "refused".

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "../../Veltor.Game/Graphics/RendererFixture.h"
#include "../Audio/WaveFileBuilder.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "UiDrawingFakes.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::ButtonTesting {

// Panel and image source X positions tell the states apart.
constexpr const char* ButtonChrome = "button:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 0, 0, 2, 2, 2, 2, 2, 2\n"
                                     "button-pressed:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 6, 0, 2, 2, 2, 2, 2, 2\n"
                                     "button-hover:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 12, 0, 2, 2, 2, 2, 2, 2\n"
                                     "button-disabled:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 18, 0, 2, 2, 2, 2, 2, 2\n"
                                     "button-highlighted:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 24, 0, 2, 2, 2, 2, 2, 2\n"
                                     "scrollitem:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 0, 10, 2, 2, 2, 2, 2, 2\n"
                                     "scrollitem-hover:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 6, 10, 2, 2, 2, 2, 2, 2\n"
                                     "scrollitem-highlighted:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 12, 10, 2, 2, 2, 2, 2, 2\n"
                                     "checkbox:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 0, 20, 2, 2, 2, 2, 2, 2\n"
                                     "checkbox-disabled:\n"
                                     "    Image: ui.png\n"
                                     "    PanelRegion: 6, 20, 2, 2, 2, 2, 2, 2\n"
                                     "checkmark-tick:\n"
                                     "    Image: ui.png\n"
                                     "    Regions:\n"
                                     "        checked: 30, 30, 8, 6\n"
                                     "        unchecked: 40, 30, 8, 6\n"
                                     "        checked-disabled: 50, 30, 8, 6\n"
                                     "        unchecked-disabled: 60, 30, 8, 6\n"
                                     "checkmark-cross:\n"
                                     "    Image: ui.png\n"
                                     "    Regions:\n"
                                     "        checked: 30, 40, 4, 4\n"
                                     "        unchecked: 40, 40, 4, 4\n";

// Defaults to a single tap of the left button. Fields not set here keep PointerInput's own
// defaults.
inline PointerInput Pointer(PointerEventKind kind, int32_t x, int32_t y, int32_t taps = 1,
                            PointerButtons buttons = PointerButtons::Left) {
    PointerInput input;
    input.Kind = kind;
    input.Buttons = buttons;
    input.Position = {x, y};
    input.TapCount = taps;
    return input;
}

// Controls, root and sound player hold pointers or references to members of this class, so a test
// that replaces a member after SetUp can leave them pointing at the old one.
class ButtonTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, ButtonChrome);
        // Drops whatever an earlier test left in the shared root before the clock, the size and
        // the panel are set.
        root.Reset();
        root.SetClock(clock);
        root.SetLayoutWindowSize({800, 600});
        panel->Bounds = IntRect(100, 50, 400, 300);
        root.Root().AddChild(panel);
        regular.LineHeight = 10;
        body.LineHeight = 10;

        // Each sound is filled with a byte of its own, 1 for press and 5 for refused. Sounds
        // relies on the 5 to tell them apart, so the two places must change together.
        for (auto [name, first] : {std::pair{"press", 1}, std::pair{"refused", 5}}) {
            Testing::WaveFileBuilder wave;
            const uint8_t b = static_cast<uint8_t>(first);
            wave.Fmt(1, 1, 22050, 2, 16).Chunk("data", std::vector<uint8_t>{b, b, b, b});
            // The ".wav" added here has to agree with DefaultVariant in the table below, which
            // names the sounds without an ending.
            soundFiles.Set(std::string(name) + ".wav", std::string(wave.bytes.begin(), wave.bytes.end()));
        }
        loaders.push_back(std::make_unique<WavSoundLoader>());
        // The player owns its output, but the recordings sit in the shared object that the fixture
        // also holds, so Sounds can read them without reaching into the player.
        SoundPlayer& player = SoundPlayer::Install(
            std::make_unique<SoundPlayer>(std::make_unique<Veltor::Testing::RecordingSoundOutput>(output), settings));
        player.AttachContent(loaders, soundFiles);
        auto tables = std::make_shared<SoundSetTables>();
        // Speech stays an empty table, so the two names can be found only under Notifications.
        tables->Speech = std::make_shared<SoundSetTables::Table>();
        tables->Notifications = std::make_shared<SoundSetTables::Table>(
            SoundSetTables::LoadTable(TextNode(SharedText(), ParseTextString("sounds:\n"
                                                                             "    DefaultVariant: .wav\n"
                                                                             "    Notifications:\n"
                                                                             "        press: press\n"
                                                                             "            InterruptKind: 2\n"
                                                                             "        refused: refused\n"
                                                                             "            InterruptKind: 2\n",
                                                                             SharedText("ui-sounds.yaml"), true))));
        // Filled through a pointer that allows changes, then kept as const, so controls see a
        // table that no longer changes.
        soundTables = tables;
    }
    void TearDown() override {
        // The player was given the loaders, files and settings of this fixture, so it goes while
        // they still exist. The root then lets go of the controls, which hold a plain pointer to
        // the sound tables, and the cached graphics are released before the base takes down its
        // own part.
        SoundPlayer::Uninstall();
        root.Reset();
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }

    // A control of the class in the panel, with the test sounds and font.
    template <class T>
    std::shared_ptr<T> Make(IntRect bounds, WidgetNode* parent = nullptr) {
        auto control = std::make_shared<T>();
        control->Bounds = bounds;
        control->FontName = "Regular";
        // A plain pointer that does not keep the tables alive; soundTables has to outlast the
        // control.
        control->SoundContext = soundTables.get();
        control->PressSoundName = "press";
        control->RefusedPressSoundName = "refused";
        (parent != nullptr ? parent : panel.get())->AddChild(control);
        // The parent holds the control too, so it stays in the tree even if the test drops the
        // result.
        return control;
    }

    // The sounds played so far, by name.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        // The recordings are not cleared here, unlike in FirstSpriteX, so the list covers the
        // whole test so far.
        for (const auto& sound : output->Played) {
            auto* source = static_cast<Veltor::Testing::RecordedSource*>(sound->Source.get());
            // Only a first data byte of 5 counts as refused. Everything else is named press,
            // including a sound with no source or no data.
            names.push_back(source != nullptr && !source->Data.empty() && source->Data[0] == 5 ? "refused" : "press");
        }
        return names;
    }
    bool Send(PointerEventKind kind, int32_t x, int32_t y, int32_t taps = 1,
              PointerButtons buttons = PointerButtons::Left) {
        // Goes through the root and not straight to a control, so the result is the root's own
        // answer on whether the event was handled.
        return root.HandleMouseInput(Pointer(kind, x, y, taps, buttons));
    }
    // The lowest source X of the sprites drawn since the last call (a
    // panel's top-left corner); -1 for none.
    int32_t FirstSpriteX() {
        // Starts at -1 for "none yet", and a lower source X replaces a higher one. A pressed
        // button drawn from pieces at 6, 8 and 10 gives 6, whatever the order of drawing.
        int32_t x = -1;
        for (const UiTesting::SpriteDraw& d : target.sprites)
            if (x < 0 || d.Source.X < x) x = d.Source.X;
        // Cleared so that the next call sees only later draws. The number tells states apart
        // within one kind of control only: 6 is button-pressed, but also scrollitem-hover and
        // checkbox-disabled, which differ in Y.
        target.sprites.clear();
        return x;
    }

    Veltor::Testing::TestGraphicsContent content;
    // The one instance of the process, not a root of this fixture's own, hence the resets at both
    // ends.
    WidgetRoot& root = WidgetRoot::Instance();
    ManualMillisecondClock clock{5000};
    std::shared_ptr<ContainerWidget> panel = std::make_shared<ContainerWidget>();
    UiTesting::RecordingDrawTarget target;
    UiTesting::FakeFonts fonts;
    // This and body refer to faces inside fonts, so fonts must be declared above them.
    UiTesting::FakeFace& regular = fonts.Add("Regular");
    UiTesting::FakeFace& body = fonts.Add("Body");
    // Shared with the output that the player owns, which keeps the recordings readable after the
    // player is uninstalled.
    std::shared_ptr<Veltor::Testing::RecordingSoundOutput::Shared> output =
        std::make_shared<Veltor::Testing::RecordingSoundOutput::Shared>();
    SoundSettings settings;
    // Declared as members because the player is attached to them for the whole test.
    std::vector<std::unique_ptr<Object>> loaders;
    Veltor::Testing::MemoryFileSystem soundFiles;
    std::shared_ptr<const SoundSetTables> soundTables;
};

} // namespace Veltor::Common::ButtonTesting
