#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

// The code points of a text with the byte offset each starts at; offsets
// holds one more entry, the text's end.
struct FitCodePoints {
    std::u32string Points;
    std::vector<std::size_t> Offsets;
};

// The text must be well-formed UTF-8.
FitCodePoints SplitIntoCodePoints(std::string_view text) {
    FitCodePoints result;
    TryDecodeCodePoints(text, result.Points);
    std::size_t offset = 0;
    for (char32_t c : result.Points) {
        result.Offsets.push_back(offset);
        offset += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    result.Offsets.push_back(offset);
    return result;
}

int32_t FitMeasuredWidth(const TextFace& font, std::string_view text) { return font.Measure(text).X; }

// The two lines of a split before code point i: the first without trailing
// and the second without leading white space.
std::pair<std::string_view, std::string_view> FitLinesAt(std::string_view text, const FitCodePoints& points,
                                                         std::size_t i) {
    std::size_t firstEnd = i;
    while (firstEnd > 0 && IsUnicodeWhiteSpace(points.Points[firstEnd - 1])) --firstEnd;
    std::size_t secondStart = i;
    while (secondStart < points.Points.size() && IsUnicodeWhiteSpace(points.Points[secondStart])) ++secondStart;
    return {text.substr(0, points.Offsets[firstEnd]), text.substr(points.Offsets[secondStart])};
}

std::string FitJoinLines(std::pair<std::string_view, std::string_view> lines) {
    std::string joined(lines.first);
    joined += '\n';
    joined += lines.second;
    return joined;
}

std::string WrapIntoTwoLines(std::string_view text, int32_t width, const TextFace& font) {
    if (FitMeasuredWidth(font, text) <= width) return std::string(text);
    // Ill-formed bytes are split as the replacement characters they stand
    // for, so that no line ends inside a sequence.
    const std::string decoded = IsValidUtf8(text) ? std::string(text) : DecodeUtf8(text);
    const FitCodePoints points = SplitIntoCodePoints(decoded);
    if (points.Points.size() < 2) return TruncateTextToWidth(decoded, width, font);
    std::optional<std::size_t> best;
    for (std::size_t i = 1; i < points.Points.size(); ++i) {
        const auto lines = FitLinesAt(decoded, points, i);
        if (lines.first.empty() || lines.second.empty()) continue;
        if (FitMeasuredWidth(font, lines.first) > width || FitMeasuredWidth(font, lines.second) > width) continue;
        if (IsUnicodeWhiteSpace(points.Points[i - 1]) || IsUnicodeWhiteSpace(points.Points[i]))
            return FitJoinLines(lines);
        best = i;
    }
    if (!best) return TruncateTextToWidth(decoded, width, font);
    return FitJoinLines(FitLinesAt(decoded, points, *best));
}

// What a fitted text depends on.
struct FitKey {
    std::string Text;
    int32_t Width = 0;
    const TextFace* Font = nullptr;
    bool Wrap = false;
    friend bool operator==(const FitKey&, const FitKey&) = default;
};

using FitCache = LastResultCache<FitKey, std::string>;
using FitTextCallback = std::function<std::optional<std::string>()>;

// One widget's fitting: the getter it had before, and the cache. The widget
// is held weakly (a widget outside shared ownership only by address: it
// owns this state through its getter, so it outlives every call).
template <class Widget>
struct FitState {
    explicit FitState(Widget& widget, FitCache::Function fit)
        : Address(&widget), Owner(widget.weak_from_this()), Shared(!Owner.expired()), Cache(std::move(fit)) {}

    Widget* Alive() const { return Shared && Owner.expired() ? nullptr : Address; }

    Widget* Address;
    std::weak_ptr<WidgetNode> Owner;
    bool Shared;
    FitTextCallback Source;
    bool Wrap = false;
    FitCache Cache;
};

using LabelFitState = FitState<TextLabelControl>;
using ButtonFitState = FitState<ClickableControl>;

std::string SourceTextOf(const FitTextCallback& source) {
    if (!source) return {};
    std::optional<std::string> text = source();
    return text ? std::move(*text) : std::string();
}

// The getter that replaces the widget's own; the state it holds is how the
// enable operations recognise it.
struct LabelFittingGetter {
    std::shared_ptr<LabelFitState> State;

    std::optional<std::string> operator()() const {
        std::string text = SourceTextOf(State->Source);
        TextLabelControl* label = State->Alive();
        // A copy of the label (a row cloned from a template) that outlived
        // the label shows the text unfitted rather than reach a gone widget.
        if (label == nullptr) return text;
        const TextFace* font = &LabelFonts::Get(label->FontName);
        return State->Cache.Get(FitKey{std::move(text), label->Bounds.Width, font, State->Wrap});
    }
};

struct ButtonFittingGetter {
    std::shared_ptr<ButtonFitState> State;

    std::optional<std::string> operator()() const {
        std::string text = SourceTextOf(State->Source);
        ClickableControl* button = State->Alive();
        if (button == nullptr) return text;
        const TextFace* font = &LabelFonts::Get(button->FontName);
        const int32_t width = button->Bounds.Width - button->TextInsetLeft - button->TextInsetRight;
        return State->Cache.Get(FitKey{std::move(text), width, font, false});
    }
};

// Installs the fitting getter in the slot. A slot that already holds this
// widget's getter keeps it; a getter set since becomes the source; a
// fitting getter copied from another widget hands over that widget's
// source, so that a text is never fitted twice.
template <class Getter, class Widget>
void InstallFitting(Widget& widget, FitTextCallback& slot, FitCache::Function fit, bool wrap) {
    std::shared_ptr<FitState<Widget>> state;
    if (const Getter* present = slot.template target<Getter>()) {
        if (present->State->Address == &widget) {
            state = present->State;
        } else {
            state = std::make_shared<FitState<Widget>>(widget, std::move(fit));
            state->Source = present->State->Source;
        }
    } else {
        state = std::make_shared<FitState<Widget>>(widget, std::move(fit));
        state->Source = slot;
    }
    state->Wrap = wrap;
    slot = Getter{state};
}

template <class Getter, class Widget>
bool HoldsOwnFitting(const Widget& widget, const FitTextCallback& slot) {
    const Getter* present = slot.template target<Getter>();
    return present != nullptr && present->State->Address == &widget;
}

} // namespace

std::string FitTextToWidth(std::string_view text, int32_t width, const TextFace* font, bool wrap) {
    width = std::max(1, width);
    if (font == nullptr) throw NullReferenceError("A text is fitted to a width in a font, and none was given.");
    if (!wrap) return TruncateTextToWidth(text, width, *font);
    return WrapIntoTwoLines(text, width, *font);
}

void EnableLabelFitting(TextLabelControl& label, bool wrap) {
    InstallFitting<LabelFittingGetter>(
        label, label.TextSource,
        [](const FitKey& key) { return FitTextToWidth(key.Text, key.Width, key.Font, key.Wrap); }, wrap);
}

void EnableButtonFitting(ClickableControl& button) {
    InstallFitting<ButtonFittingGetter>(
        button, button.LabelTextSource,
        [](const FitKey& key) { return TruncateTextToWidth(key.Text, std::max(1, key.Width), *key.Font); }, false);
}

bool HasLabelFitting(const TextLabelControl& label) {
    return HoldsOwnFitting<LabelFittingGetter>(label, label.TextSource);
}

bool HasButtonFitting(const ClickableControl& button) {
    return HoldsOwnFitting<ButtonFittingGetter>(button, button.LabelTextSource);
}

} // namespace Veltor::Common
