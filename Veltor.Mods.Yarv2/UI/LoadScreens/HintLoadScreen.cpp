/*
 * Draws the load screen in layers: the picture, then the title, then a hint. The picture is cached
 * in two stages, a sprite of the whole sheet and a crop of it fitted to the window, and each stage
 * is rebuilt only when something it depends on changes. Text is not cached: it is measured and
 * placed on every draw, so it follows the window size at once.
 */
#include "Veltor.Mods.Yarv2/UI/LoadScreens/HintLoadScreen.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/LoadScreens/LogoStripeLoadScreen.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/AspectCropImageWidget.h"

namespace Veltor::Yarv2 {

namespace {

// The font table may lack a font the screen writes with; that text is then
// left out, as it is before the renderer has any fonts.
const Common::LabelFace* FindLoadScreenFont(std::string_view name) {
    // Only a missing name is turned into null; other errors pass through to the caller.
    try {
        return &Common::LabelFonts::Get(name);
    } catch (const KeyNotFoundError&) {
        return nullptr;
    }
}

} // namespace

HintLoadScreen::HintLoadScreen() : random_(&ProcessRandom()) {}

// Defined here, where SpriteFrame is a complete type, as the unique_ptr members need in order to
// delete their frames.
HintLoadScreen::~HintLoadScreen() = default;

void HintLoadScreen::InitCore(const Settings& settings) {
    SheetLoadScreen::InitCore(settings);
    // The text is looked up and split once, at initialisation; drawing only picks from the
    // finished list.
    Hints = Common::LogoStripeLoadScreen::SplitMessages(LocalizeText(HintsKey));
}

void HintLoadScreen::DrawSheet(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet, int32_t density) {
    // Holding the last sheet by shared_ptr keeps it alive, so a new sheet cannot turn up at the
    // same address and pass for the old one. A change drops both frames, since the crop is made
    // from the background; with a null sheet both stay null and no picture is drawn.
    if (sheet != lastSheet_ || density != lastDensity_) {
        lastSheet_ = sheet;
        lastDensity_ = density;
        background_.reset();
        fitted_.reset();
        if (sheet != nullptr)
            background_ = std::make_unique<SpriteFrame>(
                SpriteFrame::CreateDefaultOffset(sheet, Int2Pair(0, 0), sheet->Size(), SpriteFrame::FullColourChannel,
                                                 1.0f / static_cast<float>(density)));
    }
    const Int2Pair screen = renderer.WindowSize();
    // The remembered size starts empty, so the first draw always takes this branch. A resize drops
    // only the crop, as the background does not depend on the window.
    if (screen != lastScreenSize_) {
        lastScreenSize_ = screen;
        screenBounds_ = IntRect(0, 0, screen.X, screen.Y);
        fitted_.reset();
    }
    if (background_ != nullptr && fitted_ == nullptr) {
        const IntRect crop = AspectCropImageWidget::FitSizeToAspect(background_->Bounds(), screen);
        // The crop keeps the picture's scale: its drawn size per sheet pixel.
        const float scale = background_->Size().X / static_cast<float>(background_->Bounds().Width);
        fitted_ = std::make_unique<SpriteFrame>(background_->GetSheet(), crop.Location(), crop.Size(),
                                                background_->Offset(), background_->Channel(), background_->BlendMode(),
                                                background_->DepthRamp(), scale);
    }
    if (fitted_ != nullptr)
        Common::DrawSpriteScaled(*fitted_, static_cast<float>(screenBounds_.X), static_cast<float>(screenBounds_.Y),
                                 screenBounds_.Size());

    // Leaves before the hint is picked, so draws without fonts take nothing from the generator.
    if (!Common::LabelFonts::HasFonts()) return;
    if (const Common::LabelFace* title = FindLoadScreenFont(TitleFont)) {
        // Centred by its measured width: a title 200 wide in a window of 800 by 600 starts at X
        // 300, and TitleY gives 600 / 12 = 50.
        const Int2Pair size = title->Measure(TitleText);
        title->DrawShadowed(TitleText, TitleColour, TitleShadowColour, TitleShadowColour, 2,
                            static_cast<float>((screen.X - size.X) / 2), static_cast<float>(TitleY(screen.Y)));
    }
    // The pick below is dereferenced unchecked, so an empty list has to leave here.
    if (Hints.empty()) return;
    const std::string hint = *RandomElementOrDefault(Hints, *random_);
    if (const Common::LabelFace* font = FindLoadScreenFont(HintFont)) {
        // Placed back from the bottom-right corner by the hint's size and the margin: a hint of
        // 240 by 16 in a window of 800 by 600 starts at X 540, Y 564.
        const Int2Pair size = font->Measure(hint);
        font->DrawShadowed(hint, ArgbColor::FromArgb(0xFFFFFFFFu), ArgbColor::FromArgb(0xFF000000u),
                           ArgbColor::FromArgb(0xFF000000u), 1, static_cast<float>(screen.X - size.X - HintMargin),
                           static_cast<float>(screen.Y - size.Y - HintMargin));
    }
}

const TypeInfo& HintLoadScreen::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HintLoadScreen>("HintLoadScreen").Base<Common::SheetLoadScreen>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
