/*
 * Cuts a status text to a width through a one-result cache whose computing function also calls the
 * handler, so the cut and the tooltip change happen together and only when the cache has to
 * compute.
 */
#include "Veltor.Mods.Common/UI/Layout/StatusReporter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

StatusReporter::StatusReporter() { Init({}); }

// The lambda owns the handler. Copies of a reporter share one cache until Init gives one of them
// its own.
void StatusReporter::Init(Handler handler) {
    cache_ = std::make_shared<LastResultCache<Key, std::string>>([handler = std::move(handler)](const Key& key) {
        const auto& [text, width, font] = key;
        if (font == nullptr) throw NullReferenceError("A status text is cut in a font, and none was given.");
        std::string shown = TruncateTextToWidth(text, std::max(1, width), *font);
        if (handler) handler(text, shown);
        return shown;
    });
}

StatusReporter StatusReporter::Create(const std::shared_ptr<HintLabelControl>& target) {
    if (target == nullptr) throw NullReferenceError("A status reporter needs the label whose tooltip it sets.");
    StatusReporter reporter;
    reporter.Init(
        [weakTarget = std::weak_ptr<HintLabelControl>(target)](const std::string& full, const std::string& shown) {
            const std::shared_ptr<HintLabelControl> label = weakTarget.lock();
            if (label == nullptr) return;
            if (full == shown) {
                label->HintTextSource = nullptr;
            } else {
                // The tooltip text is asked for after this call has ended, so the function keeps
                // its own copy of the full text instead of the reference.
                label->HintTextSource = [full]() -> std::optional<std::string> { return full; };
            }
        });
    return reporter;
}

// The key copies the text, so the caller's view need only last for this call.
const std::string& StatusReporter::Report(std::optional<std::string_view> text, int32_t width, const TextFace* font) {
    return cache_->Get(Key{std::string(text.value_or(std::string_view())), width, font});
}

} // namespace Veltor::Common
