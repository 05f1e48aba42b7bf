// A frame of buttons: 200 labelled buttons of 60 x 24 drawn through
// ClickableControl (its state panel, the label's text, colours and
// placement from its callbacks), against the same nine-part panels and
// texts drawn directly at places worked out beforehand.

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "SummingUiTarget.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace ButtonDrawBench {

using namespace Veltor;
using namespace Veltor::Common;

// Seven pixels a byte, lines 14 high; drawing sums the place and colour.
class SummingFace final : public LabelFace {
public:
    // "Button 7" has 8 bytes and so measures 56 x 14.
    Int2Pair Measure(std::string_view text) const override { return {static_cast<int32_t>(text.size()) * 7, 14}; }
    void DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor, ArgbColor, int32_t, float x,
                              float y) const override {
        // The contrast colours and offset are dropped, so whichever of the draw methods a control
        // picks, the work and the sum are the same.
        DrawPlain(text, colour, x, y);
    }
    int32_t TopOffset() const override { return 2; }
    void DrawPlain(std::string_view text, ArgbColor colour, float x, float y) const override {
        // Adding into a member gives the drawing a result that the benchmark can use at the end,
        // so the calls cannot be dropped as dead code.
        sum += x + y + static_cast<float>(text.size() + (colour.Argb & 0xFF));
    }
    void DrawShadowed(std::string_view text, ArgbColor colour, ArgbColor, ArgbColor, int32_t, float x,
                      float y) const override {
        DrawPlain(text, colour, x, y);
    }
    // Mutable because the draw methods are const in the interface but have to add to it.
    mutable float sum = 0;
};

class OneFace final : public LabelFonts {
public:
    // Any font name gives the same face, whose sum therefore collects the text of all buttons. The
    // pointer is good as long as this object lives.
    const LabelFace* Find(std::string_view) const override { return &face; }
    SummingFace face;
};

struct Panel {
    std::shared_ptr<Sheet> sheet = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(64, 64));
    std::vector<std::shared_ptr<const SpriteFrame>> parts;
    Panel() {
        // Row by row from the top left. The widths add up to 4 + 52 + 4 = 60 and the heights to 4
        // + 16 + 4 = 24, exactly one button, so change these together with ButtonRect().
        const Int2Pair sizes[9] = {{4, 4}, {52, 4}, {4, 4}, {4, 16}, {52, 16}, {4, 16}, {4, 4}, {52, 4}, {4, 4}};
        for (const Int2Pair size : sizes)
            parts.push_back(std::make_shared<const SpriteFrame>(
                SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, size, SpriteFrame::FullColourChannel, 1.0f)));
    }
};

// The panel that the content's chrome would give, without a renderer.
class PanelButton final : public ClickableControl {
public:
    // Only the address is kept, so the panel must outlive the button.
    explicit PanelButton(const Panel& panel) : panel_(&panel) {}
    void DrawPanelBackground(const IntRect& rect, bool, bool, bool, bool) override {
        // The state flags are ignored: the button has one look, the same one the reference draws.
        DrawNinePartPanel(rect, panel_->parts);
    }

private:
    const Panel* panel_;
};

std::string ButtonText(int32_t i) { return "Button " + std::to_string(i); }

// Ten columns and twenty rows with gaps of 10 and 6 pixels: button 23 is in column 3 of row 2, at
// 210, 60.
IntRect ButtonRect(int32_t i) { return IntRect(i % 10 * 70, i / 10 * 30, 60, 24); }

void BM_ButtonsOurs(benchmark::State& state) {
    Panel panel;
    Veltor::Bench::SummingUiTarget target;
    OneFace fonts;
    // The target and the fonts are locals installed by address for the whole process, so they must
    // be taken out again before this function returns.
    UiDrawTarget::Install(&target);
    LabelFonts::Install(&fonts);
    WidgetRoot::Instance().Reset();
    auto screen = std::make_shared<ContainerWidget>();
    WidgetRoot::Instance().Root().AddChild(screen);
    for (int32_t i = 0; i < 200; ++i) {
        auto button = std::make_shared<PanelButton>(panel);
        button->Bounds = ButtonRect(i);
        button->LabelTextSource = [text = ButtonText(i)] { return text; };
        screen->AddChild(button);
    }
    // Drawing the screen draws its 200 children. Their creation and the setup above stay outside
    // the timing.
    for (auto _ : state) screen->DrawPassAOuter();
    benchmark::DoNotOptimize(target.sum + fonts.face.sum);
    // The tree is emptied before the fonts and the target go, so no button is left in it that
    // could still want them.
    WidgetRoot::Instance().Reset();
    LabelFonts::Install(nullptr);
    UiDrawTarget::Install(nullptr);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ButtonsOurs)->Name("ButtonFrame/Ours");

void BM_ButtonsReference(benchmark::State& state) {
    Panel panel;
    Veltor::Bench::SummingUiTarget target;
    SummingFace face;
    // No fonts are installed here, since the face is called directly.
    UiDrawTarget::Install(&target);
    struct Label {
        std::string Text;
        float X, Y;
    };
    std::vector<IntRect> rects;
    std::vector<Label> labels;
    for (int32_t i = 0; i < 200; ++i) {
        const IntRect rect = ButtonRect(i);
        std::string text = ButtonText(i);
        const Int2Pair size = face.Measure(text);
        rects.push_back(rect);
        // Centred by hand: "Button 7" gets (60 - 56) / 2 = 2 from the left and (24 - 2 - 14) / 2 =
        // 4 from the top. A text wider than the button starts left of it: "Button 199" measures 70
        // and gets -5.
        labels.push_back({std::move(text), static_cast<float>(rect.X + (rect.Width - size.X) / 2),
                          static_cast<float>(rect.Y + (rect.Height - face.TopOffset() - size.Y) / 2)});
    }
    for (auto _ : state)
        for (std::size_t i = 0; i < rects.size(); ++i) {
            DrawNinePartPanel(rects[i], panel.parts);
            face.DrawPlain(labels[i].Text, ArgbColor::White, labels[i].X, labels[i].Y);
        }
    benchmark::DoNotOptimize(target.sum + face.sum);
    UiDrawTarget::Install(nullptr);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ButtonsReference)->Name("ButtonFrame/Reference");

} // namespace ButtonDrawBench
