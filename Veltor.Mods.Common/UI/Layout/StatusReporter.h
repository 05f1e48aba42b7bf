#pragma once

// A one-line status text cut to the width it is shown in. Each report that
// differs from the previous one (in text, width or font) is cut again and
// handed to the handler with the full text; an unchanged report costs a
// comparison and calls nothing. The reporter made for a hint label gives
// the label the full text as its tooltip while the shown text is shortened.

#include "Veltor.Game/Support/Values/LastResultCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Veltor::Common {

class HintLabelControl;
class TextFace;

class StatusReporter {
public:
    // (full text, shown text).
    using Handler = std::function<void(const std::string&, const std::string&)>;

    // Reports are shown and not handed on until Init gives a handler.
    StatusReporter();

    // Replaces the cache with one whose cuts go to the handler (none: to
    // nobody).
    void Init(Handler handler);

    // The target is held weakly: a reporter of a label that is gone reports
    // to nobody. NullReferenceError for a null target.
    static StatusReporter Create(const std::shared_ptr<HintLabelControl>& target);

    // The text (none: the empty text) cut to max(1, width) in the font.
    // NullReferenceError for a null font when the report changed.
    const std::string& Report(std::optional<std::string_view> text, int32_t width, const TextFace* font);

private:
    using Key = std::tuple<std::string, int32_t, const TextFace*>;

    std::shared_ptr<LastResultCache<Key, std::string>> cache_;
};

} // namespace Veltor::Common
