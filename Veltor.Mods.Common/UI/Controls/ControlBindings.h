#pragma once

// One-time bindings of a label's or a button's callbacks, after which the
// control draws without further work: a text cut to the control's width
// with the full text as its tooltip, a text recomputed only when the value
// it is made from changes, and a chat row laid out from a message.

#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class NotificationMessage;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class HintLabelControl;

// The ids of a chat row's labels: the time and the name are optional, the
// message is required.
struct ChatRowIds {
    static constexpr std::string_view Time = "TIME";
    static constexpr std::string_view Name = "NAME";
    static constexpr std::string_view Message = "MESSAGE";
};

// The label shows the text cut to its width (in its font); when it was cut,
// the full text is its tooltip, else it has no tooltip. The font table's
// KeyNotFoundError for an unknown font.
void BindTruncatedLabelText(HintLabelControl& label, std::string text);
// The same for a button, within its width less its two text insets.
void BindTruncatedButtonText(ClickableControl& button, std::string text);

// The label shows textOf(entry, font), where entry = entryOf(source) is read
// at every draw and the text is made again only when the entry differs from
// the last one (Entry needs == and a value-initialised form). The source
// and the label's font (the font table's KeyNotFoundError for an unknown
// one) are kept with the binding.
template <class Source, class EntryOf, class TextOf>
void BindCachedLabelText(TextLabelControl& label, Source source, EntryOf entryOf, TextOf textOf) {
    using Entry = std::remove_cvref_t<decltype(entryOf(std::as_const(source)))>;
    const LabelFace* font = &LabelFonts::Get(label.FontName);
    auto cache = std::make_shared<LastResultCache<Entry, std::string>>(
        [font, textOf = std::move(textOf)](const Entry& entry) { return std::string(textOf(entry, *font)); });
    label.TextSource = [source = std::move(source), entryOf = std::move(entryOf),
                        cache]() -> std::optional<std::string> { return cache->Get(entryOf(source)); };
}

// The id of the picture BindViewportOverlay binds.
inline constexpr std::string_view ViewportOverlayPictureId = "VIEWPORT_OVERLAY";

// The state of a panel its overlay picture shows: disabled for a disablable
// panel that is disabled, hover while the panel or one of its direct
// children is under the pointer; the neutral state for none.
WidgetStateKey ViewportOverlayState(const WidgetNode* panel);

// The panel's overlay picture (the PictureControl with id
// ViewportOverlayPictureId) shows the state image of its collection and
// image names that follows the panel's state (ViewportOverlayState). The
// picture holds the panel weakly, so that the panel and its picture do not
// keep each other alive. NullReferenceError when the panel has no such
// picture.
void BindViewportOverlay(WidgetNode& panel);

// Lays a chat row out for the message within the width: the time of day
// ("HH:MM", local time; when showTime and the row has a time label), the
// sender's name and the separator (when the sender is named and the row has
// a name label), then the message, wrapped to the width left, in the
// colours the message gives (else the labels' own). The row and its message
// label grow by the wrapped text's extra height; the row's width becomes
// the width less the row's X. NullReferenceError without a message label;
// the font table's KeyNotFoundError for an unknown font.
void SetupChatMessageRow(WidgetNode& row, const NotificationMessage& message, int32_t width, bool showTime);

} // namespace Veltor::Common
