#pragma once

// What a slot row shows of a human client's copy of the lobby's map while
// it is being fetched: whether to show anything, a first text (a download
// percentage or a waiting text) and a detail text (a map the client cannot
// use).

#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class SessionClient;
}

namespace Veltor::Common {

class MapStatusTexts {
public:
    static constexpr std::string_view WaitingText = "...";
    static constexpr std::string_view PercentSuffix = "%";
    static constexpr std::string_view UnusableText = "Map unusable";

    MapStatusTexts(bool show, std::string text, std::string detail)
        : show_(show), text_(std::move(text)), detail_(std::move(detail)) {}

    // Nothing for no client, a bot, a client that reports another map (by
    // ordinal comparison) and while not enabled; nothing either once the
    // map is available. A download shows its percentage (the waiting text
    // while it is not known); a map the client cannot use shows the detail;
    // any other status the waiting text.
    static MapStatusTexts ForClient(const SessionClient* client, std::string_view mapId, bool enabled);

    bool Show() const noexcept { return show_; }
    bool Hidden() const noexcept { return !show_; }
    const std::string& Text() const noexcept { return text_; }
    const std::string& Detail() const noexcept { return detail_; }

    friend bool operator==(const MapStatusTexts&, const MapStatusTexts&) = default;

private:
    bool show_;
    std::string text_;
    std::string detail_;
};

} // namespace Veltor::Common
