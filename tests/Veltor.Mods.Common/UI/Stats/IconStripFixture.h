#pragma once

// What the tests of the participant icon strips share: a paletted world
// renderer with the "chrome" palette, recorded drawing and fake fonts
// ("tiny-bold" and "tiny", one pixel a letter and ten high), the frame a
// strip sits in (a grandparent holding the parent and a wider panel, the
// parent holding the sibling label and the strip), and the sprite images
// of the strips: the clock's 8 frames 4 wide, the production and count
// icons "alpha" 5 wide and "bravo" 6 wide, "k0" to "k7" 9 wide, "gamma"
// without an icon, and the charge symbol "icon" 3 wide.

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/Helpers/OfferedSequences.h"
#include "Veltor.Mods.Common/UI/TooltipArgumentKeeper.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <memory>
#include <span>
#include <vector>

namespace Veltor::Common::Testing {

inline constexpr const char* IconStripImages = "clock:\n    idle:\n        Length: 8\n"
                                               "alpha:\n    icon:\n        Width: 5\n"
                                               "bravo:\n    icon:\n        Width: 6\n"
                                               "icon:\n    charge:\n        Width: 3\n"
                                               "gamma:\n    other:\n        Width: 8\n"
                                               "k0:\n    icon:\n        Width: 9\n"
                                               "k1:\n    icon:\n        Width: 9\n"
                                               "k2:\n    icon:\n        Width: 9\n"
                                               "k3:\n    icon:\n        Width: 9\n"
                                               "k4:\n    icon:\n        Width: 9\n"
                                               "k5:\n    icon:\n        Width: 9\n"
                                               "k6:\n    icon:\n        Width: 9\n"
                                               "k7:\n    icon:\n        Width: 9\n";

class IconStripTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        renderer = presentation.PalettedRenderer();
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        renderer->AddPalette("chrome", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                             false);
        fonts.Add("tiny-bold");
        fonts.Add("tiny");
        WidgetRoot& root = WidgetRoot::Instance();
        root.Reset();
        root.SetClock(clock);
        root.SetLoader(&loader);
        ReplaceSharedDelayedActionQueue();
        host->Id = "tips";
        root.Root().AddChild(host);
    }
    void TearDown() override {
        WidgetRoot::Instance().Reset();
        ReplaceSharedDelayedActionQueue();
        renderer.reset();
        RendererTest::TearDown();
    }

    // Puts the strip at (10, 20) into its frame under the root: the sibling
    // label at x 5, and a 260 wide panel beside the parent.
    void Frame(const std::shared_ptr<WidgetNode>& strip) {
        grandparent = std::make_shared<ContainerWidget>();
        grandparent->Bounds = IntRect(0, 0, 100, 100);
        parent = std::make_shared<ContainerWidget>();
        parent->Bounds = IntRect(0, 0, 50, 60);
        panel = std::make_shared<ContainerWidget>();
        panel->Bounds = IntRect(0, 60, 260, 10);
        sibling = std::make_shared<ContainerWidget>();
        sibling->Id = std::string(IconStripLayout::SiblingId);
        sibling->Bounds = IntRect(5, 0, 20, 10);
        strip->Bounds = IntRect(10, 20, 0, 24);
        parent->AddChild(sibling);
        parent->AddChild(strip);
        grandparent->AddChild(parent);
        grandparent->AddChild(panel);
        WidgetRoot::Instance().Root().AddChild(grandparent);
    }
    static void MovePointer(Int2Pair at) {
        PointerInput move;
        move.Kind = PointerEventKind::Move;
        move.Position = at;
        WidgetRoot::Instance().HandleMouseInput(move);
    }
    // The sprites drawn from the image's sheet, by their frame (the source
    // rectangle's X over the frame width).
    std::vector<int32_t> FramesOfWidth(int32_t width) const {
        std::vector<int32_t> frames;
        for (const UiTesting::SpriteDraw& d : draws.sprites)
            if (d.Source.Width == width) frames.push_back(d.Source.X / width);
        return frames;
    }
    std::vector<std::string> Texts(const std::string& font) const {
        std::vector<std::string> texts;
        for (const UiTesting::TextDraw& d : fonts.faces.at(font)->draws) texts.push_back(d.Text);
        return texts;
    }
    void ClearDraws() {
        draws.sprites.clear();
        for (auto& [name, face] : fonts.faces) face->draws.clear();
    }

    OfferedSequences sequences{IconStripImages};
    Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> renderer;
    UiTesting::RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    ManualMillisecondClock clock{5000};
    UiTesting::TooltipArgumentKeeper loader;
    std::shared_ptr<TooltipHostControl> host = std::make_shared<TooltipHostControl>();
    std::shared_ptr<ContainerWidget> grandparent, parent, panel, sibling;
};

} // namespace Veltor::Common::Testing
