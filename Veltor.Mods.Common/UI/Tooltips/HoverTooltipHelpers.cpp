/*
 * Keeps a hover tooltip in step with whatever item a source callback returns, and separately
 * appends key names to the texts of existing controls. Binding does the widget and font lookups
 * once and stores them in a shared state. The host's draw callback drives that state, which writes
 * a pair of strings that the two labels' text callbacks read back. The key helper uses none of
 * this: it wraps the text callbacks a control already has.
 */
#include "Veltor.Mods.Common/UI/Tooltips/HoverTooltipHelpers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/HoverTooltipItem.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace HoverTooltipHelpersDetail {

struct HoverTooltipState {
    HoverTooltipHelpers::ItemSource Source;
    // Weak, because the host's draw callback owns this state: strong pointers would let that
    // callback keep the widgets alive. Once one of them is gone, Update does nothing.
    std::weak_ptr<WidgetNode> Container;
    std::weak_ptr<WidgetNode> NameNode;
    std::weak_ptr<WidgetNode> DescriptionNode;
    const LabelFace* NameFont = nullptr;
    const LabelFace* DescriptionFont = nullptr;
    // The description label's height at binding time. Each update adds to this value and not to
    // the current height, so growth cannot pile up: with a base of 4, text heights of 20 and then
    // 10 give 24 and then 14.
    int32_t DescriptionBaseHeight = 0;
    // Compared but never dereferenced. An item edited in place keeps its address, so its new texts
    // are not picked up until a different item has been laid out.
    const HoverTooltipItem* LastItem = nullptr;
    // The labels read the texts of the latest change.
    std::shared_ptr<std::pair<std::string, std::string>> Texts =
        std::make_shared<std::pair<std::string, std::string>>();

    void Update() {
        const HoverTooltipItem* item = Source();
        // A null item leaves the old texts and sizes in place. The container is hidden by then,
        // and going back to the same item needs no new layout.
        if (item == nullptr || item == LastItem) return;
        const std::shared_ptr<WidgetNode> container = Container.lock();
        const std::shared_ptr<WidgetNode> name = NameNode.lock();
        const std::shared_ptr<WidgetNode> description = DescriptionNode.lock();
        if (container == nullptr || name == nullptr || description == nullptr) return;
        // A name key is looked up even when it is empty, whereas an empty description key counts
        // as absent and gives the fallback text.
        Texts->first = item->NameKey ? LocalizeText(*item->NameKey) : item->Name;
        Texts->second = item->DescriptionKey && !item->DescriptionKey->empty()
                            ? LocalizeText(*item->DescriptionKey)
                            : std::string(HoverTooltipHelpers::FallbackDescription);
        const Int2Pair nameSize = NameFont->Measure(Texts->first);
        const Int2Pair descriptionSize = DescriptionFont->Measure(Texts->second);
        description->Bounds.Width = descriptionSize.X;
        description->Bounds.Height = DescriptionBaseHeight + descriptionSize.Y;
        // The name label's left offset is the margin on both sides: text widths of 120 and 80 with
        // an offset of 7 give 134. Below, the description's own left offset doubles as the bottom
        // margin.
        container->Bounds.Width = std::max(descriptionSize.X, nameSize.X) + 2 * name->Bounds.X;
        container->Bounds.Height = description->Bounds.Height + description->Bounds.Y + description->Bounds.X;
        LastItem = item;
    }
};

// The text callback with the suffix after whatever it answers.
void HoverTooltipAppend(TextLabelControl::TextCallback& field, const std::string& suffix) {
    // The old callback moves into the closure that replaces it, so appending twice stacks both
    // suffixes in call order. The earlier text is asked for again on each call and may still
    // change, while the suffix is fixed. A missing text counts as empty, which leaves the suffix
    // alone.
    field = [previous = std::move(field), suffix]() -> std::optional<std::string> {
        std::optional<std::string> text = previous ? previous() : std::nullopt;
        return text.value_or(std::string()) + suffix;
    };
}

} // namespace HoverTooltipHelpersDetail

void HoverTooltipHelpers::BindHoverTooltip(WidgetNode& container, TooltipHostControl& host, ItemSource source) {
    using namespace HoverTooltipHelpersDetail;
    if (!source) throw ArgumentNullError("source");
    // Copies the source, so this must come before the move into the state below; after the move
    // the visibility test would hold an empty function.
    container.IsVisible = [source] { return source() != nullptr; };
    TextLabelControl& name = container.GetByIdOrFail<TextLabelControl>(NameLabelId);
    TextLabelControl& description = container.GetByIdOrFail<TextLabelControl>(DescriptionLabelId);
    auto state = std::make_shared<HoverTooltipState>();
    state->Source = std::move(source);
    // weak_from_this gives an empty pointer for a widget that no shared_ptr owns yet, and Update
    // would then return at its null check. Bind only widgets that are already owned that way.
    state->Container = container.weak_from_this();
    state->NameNode = name.weak_from_this();
    state->DescriptionNode = description.weak_from_this();
    // Fonts are resolved once, so a later change of a label's FontName does not reach the
    // measuring.
    state->NameFont = &LabelFonts::Get(name.FontName);
    state->DescriptionFont = &LabelFonts::Get(description.FontName);
    state->DescriptionBaseHeight = description.Bounds.Height;
    // The labels capture the text pair and not the whole state, so their texts stay readable after
    // the host drops its draw callback.
    name.TextSource = [texts = state->Texts]() -> std::optional<std::string> { return texts->first; };
    description.TextSource = [texts = state->Texts]() -> std::optional<std::string> { return texts->second; };
    host.DrawCallback = [state] { state->Update(); };
}

void HoverTooltipHelpers::AppendKeyBindingText(WidgetNode& control, const HoverTooltipItem& item) {
    using namespace HoverTooltipHelpersDetail;
    if (!item.KeyBinding) return;
    // The chord is read once, so a later rebinding does not alter texts that were already
    // extended.
    const KeyChord chord = item.KeyBinding->GetValue();
    if (!chord.IsValid()) return;
    const std::string keyName = KeycodeText(chord.Key());
    std::string keyText;
    // A key named F5 is looked up as "KeyText-F5"; without such an entry the suffix becomes " -
    // F5".
    if (!WidgetDefinitionIndex::TryGet(std::string(KeyTextPrefix) + keyName, keyText)) keyText = keyName;
    const std::string suffix = std::string(KeySeparator) + keyText;

    if (auto* hint = TypeCast<HintLabelControl>(&control)) {
        HoverTooltipAppend(hint->HintTextSource, suffix);
    } else if (auto* label = TypeCast<TextLabelControl>(&control)) {
        HoverTooltipAppend(label->TextSource, suffix);
    } else if (auto* picture = TypeCast<PictureControl>(&control)) {
        HoverTooltipAppend(picture->HintTextSource, suffix);
    } else if (auto* button = TypeCast<ClickableControl>(&control)) {
        HoverTooltipAppend(button->LabelTextSource, suffix);
        HoverTooltipAppend(button->HintTextSource, suffix);
    } else {
        // Reached only with a valid chord: an item without one returns earlier, whatever the
        // control's class.
        throw InvalidOperationError(
            fmt::format("No case matches the control {} for a key binding's text.", control.Label()));
    }
}

} // namespace Veltor::Common
