/*
 * Outlines its render bounds and turns left presses into callbacks and a sound. HandleMouse takes
 * the mouse focus on the press, and by that focus it later knows the release as its own.
 * Initialize picks the sound context out of the window arguments.
 */
#include "Veltor.Mods.Common/UI/Displays/OutlineBoxControl.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <any>
#include <optional>

namespace Veltor::Common {

namespace {

// One shared function that does nothing, given to both callbacks at construction. They can still
// be set to an empty function, which is why HandleMouse tests them before each call.
const OutlineBoxControl::PointerCallback& OutlineBoxIgnoresPointer() {
    static const OutlineBoxControl::PointerCallback nothing = [](const PointerInput&) {};
    return nothing;
}

} // namespace

OutlineBoxControl::OutlineBoxControl()
    : PressStarted(OutlineBoxIgnoresPointer()), PressEnded(OutlineBoxIgnoresPointer()) {}

OutlineBoxControl::OutlineBoxControl(const OutlineBoxControl& source)
    : WidgetNode(source), Colour(source.Colour), ColourSource(source.ColourSource),
      PressStarted(OutlineBoxIgnoresPointer()), PressEnded(OutlineBoxIgnoresPointer()),
      PressSoundName(source.PressSoundName), SoundContext(source.SoundContext) {}

void OutlineBoxControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // The cast matches only an argument stored as exactly const SoundSetTables*. With another
    // type, or with no argument, SoundContext keeps the value it had.
    if (const std::any* context = args.Find(std::string(ScrollAreaControl::SoundContextArgument)))
        if (const auto* tables = std::any_cast<const SoundSetTables*>(context)) SoundContext = *tables;
}

void OutlineBoxControl::DrawPassA() { DrawRectOutline(RenderBounds(), ColourSource ? ColourSource() : Colour); }

bool OutlineBoxControl::HandleMouse(const PointerInput& input) {
    if (input.Buttons != PointerButtons::Left) return false;
    if (input.Kind == PointerEventKind::Down) {
        // When the focus is refused the press counts for nothing: no callback, no sound, and the
        // release will not reach PressEnded through this press.
        if (!TakeMouseFocus(input)) return false;
        if (PressStarted) PressStarted(input);
        if (!PressSoundName.empty() && SoundContext != nullptr)
            if (SoundPlayer* player = SoundPlayer::Current())
                player->PlayNotification(SoundContext, nullptr, ScrollAreaControl::UiSoundCategory, PressSoundName,
                                         std::nullopt);
        return false;
    }
    if (input.Kind == PointerEventKind::Up && HasMouseFocus()) {
        // Runs while the box still holds the focus, which is given up only afterwards.
        if (PressEnded) PressEnded(input);
        return YieldMouseFocus(input);
    }
    return false;
}

const TypeInfo& OutlineBoxControl::StaticType() {
    using T = OutlineBoxControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("OutlineBoxControl")
                                      .Base<WidgetNode>()
                                      .Field("Colour", &T::Colour)
                                      .Field("PressSoundName", &T::PressSoundName)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
