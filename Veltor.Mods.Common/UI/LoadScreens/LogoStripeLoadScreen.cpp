/*
 * Draws a centred logo over a tiled stripe, with a random loading message in the corner. InitCore
 * splits the localised message text once; each redraw then reuses cached sprites and positions,
 * refreshing them when the sheet, density or window size changes. The message is picked anew on
 * every redraw, so it can change from frame to frame.
 */
#include "Veltor.Mods.Common/UI/LoadScreens/LogoStripeLoadScreen.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

namespace Veltor::Common {

LogoStripeLoadScreen::LogoStripeLoadScreen() : random_(&ApplicationCore::Random()) {}

LogoStripeLoadScreen::~LogoStripeLoadScreen() = default;

// The result has at least one piece: empty text gives one empty string, and "a, b,,c" gives "a",
// "b", "" and "c".
std::vector<std::string> LogoStripeLoadScreen::SplitMessages(std::string_view text) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma left, the count is npos and substr takes the whole remainder.
        pieces.emplace_back(TrimWhiteSpace(text.substr(0, comma)));
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

void LogoStripeLoadScreen::InitCore(const Settings& settings) {
    // The base keeps the settings table, which it needs later to find the picture, so this call
    // must stay.
    SheetLoadScreen::InitCore(settings);
    Messages = SplitMessages(LocalizeText(MessagesKey));
}

void LogoStripeLoadScreen::DisplayInner(QuadBatchRenderer& renderer, const std::shared_ptr<Sheet>& sheet,
                                        int32_t density) {
    if (sheet != lastSheet_ || density != lastDensity_) {
        lastSheet_ = sheet;
        lastDensity_ = density;
        // The old sprites go even when the new sheet is null, so nothing is drawn from a sheet
        // that was released.
        logo_.reset();
        stripe_.reset();
        if (sheet != nullptr) {
            logo_ = std::make_unique<SpriteFrame>(CreateSprite(sheet, density, LogoRect));
            stripe_ = std::make_unique<SpriteFrame>(CreateSprite(sheet, density, StripeRect));
        }
    }
    const Int2Pair window = renderer.WindowSize();
    if (window != lastWindowSize_) {
        lastWindowSize_ = window;
        // Half of the 256 unit height is taken off the middle. A window of 1024 by 768 gives a
        // stripe at Y 256 and a logo at (384, 256).
        stripeBounds_ = IntRect(0, window.Y / 2 - 128, window.X, 256);
        logoPosition_ = Float2Vector(static_cast<float>(window.X / 2 - 128), static_cast<float>(window.Y / 2 - 128));
    }
    // The stripe is drawn first so that the logo lies on top of it.
    if (stripe_ != nullptr) TileSpriteOverRect(stripeBounds_, *stripe_);
    if (logo_ != nullptr) DrawSpriteAt(*logo_, logoPosition_.X, logoPosition_.Y);

    // The list is public and may have been emptied, and the pick below is dereferenced without a
    // check.
    if (Messages.empty() || !LabelFonts::HasFonts()) return;
    const std::string text = *RandomElementOrDefault(Messages, *random_);
    const LabelFace& font = LabelFonts::Get(MessageFont);
    const Int2Pair size = font.Measure(text);
    // The measured size is subtracted so the text ends at the margin: a text 200 wide in a window
    // 1024 wide starts at X 804.
    font.DrawPlain(text, ArgbColor::FromArgb(255, 255, 255, 255), static_cast<float>(window.X - size.X - MessageMargin),
                   static_cast<float>(window.Y - size.Y - MessageMargin));
}

const TypeInfo& LogoStripeLoadScreen::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LogoStripeLoadScreen>("LogoStripeLoadScreen").Base<SheetLoadScreen>().Creatable();
    return info;
}

} // namespace Veltor::Common
