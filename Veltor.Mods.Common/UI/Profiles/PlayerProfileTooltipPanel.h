#pragma once

// The tooltip of a lobby client with a verified identity: a loading line
// while the client's profile is fetched in the background, then the
// profile's name and rank, an administrator line for an admin and the list
// of the profile's entries (ProfileEntryListPanel), the tooltip sized to
// fit up to the width its layout gives it. When no profile comes, the
// loading line shows the failure text instead.
//
// The fetch runs on a web worker: the base address of the content's profile
// source followed by the identity text, percent-encoded as one path
// segment. Only https, or http to this machine, is asked, with certificate
// verification, time-outs and a cap on the answer. Its outcome is laid out
// on the game thread, and nothing is done once the tooltip has closed.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class ContentContext;
class SessionClient;
class WidgetNode;
class WorldRenderer;
struct ProfileRecord;
} // namespace Veltor

namespace Veltor::Common {

class PlayerProfileTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view OuterPanelId = "HEADER";
    static constexpr std::string_view ListPanelId = "ENTRIES";
    // Optional: kept as wide as the tooltip less its X on both sides.
    static constexpr std::string_view ListInnerId = "ENTRIES_INNER";
    // Inside the outer panel.
    static constexpr std::string_view ContentPanelId = "PROFILE";
    static constexpr std::string_view LoadingPanelId = "LOADING";
    // Inside the loading panel.
    static constexpr std::string_view LoadingLabelId = "LOADING_LABEL";
    // Inside the content panel.
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view RankLabelId = "RANK";
    static constexpr std::string_view AdminLineId = "ADMIN_LINE";
    // Inside the administrator line.
    static constexpr std::string_view AdminLabelId = "ADMIN_LABEL";
    static constexpr std::string_view LoadingKey = "profile-tooltip-loading";
    static constexpr std::string_view FailureKey = "profile-tooltip-failed";
    static constexpr int64_t MaxAnswerBytes = 64 * 1024;
    static constexpr int32_t ConnectTimeoutMilliseconds = 5000;
    static constexpr int32_t TimeoutMilliseconds = 15000;

    using LoadWidgetFunction =
        std::function<std::shared_ptr<WidgetNode>(std::string_view id, WidgetNode* parent, WidgetArgs& args)>;

    // What the tooltip uses of the engine.
    struct Services {
        std::string BaseAddress;
        HttpClientFactory Clients;
        // Runs the fetch on a worker.
        std::function<void(std::function<void()>)> RunOnWorker;
        // Loads the entry list (WidgetRoot::LoadWidget).
        LoadWidgetFunction LoadWidget;
        int64_t MaxAnswerBytes = PlayerProfileTooltipPanel::MaxAnswerBytes;
    };
    // The content's profile source (the default without content), the
    // shared web pool with the time-outs, the web workers and the root.
    static Services ServicesOf(const ContentContext* content);

    // The widget's lookup error for a missing panel or label, the font
    // table's KeyNotFoundError for a font it lacks, NullReferenceError for
    // no client. The context is handed on to the entry list.
    PlayerProfileTooltipPanel(WidgetNode& widget, WorldRenderer* context, Services services,
                              const SessionClient* client);
    ~PlayerProfileTooltipPanel() override;

    static std::unique_ptr<PlayerProfileTooltipPanel> Create(WidgetNode& widget, WorldRenderer* const& context,
                                                             const SessionClient* const& client);

    // The profile's address: the base followed by the percent-encoded
    // identity text.
    static std::string ProfileAddress(std::string_view baseAddress, std::string_view identity);
    // https with a host, or http to a loopback host.
    static bool IsAllowedAddress(std::string_view address);
    // The fetch step on the calling thread: the profile of the answer's
    // first entry when its key is the profile key, else null. Every failure
    // is logged and ends in null; nothing is raised.
    static std::shared_ptr<const ProfileRecord>
    FetchProfile(const HttpClientFactory& clients, const std::string& address, int64_t maxAnswerBytes) noexcept;

    // Whether the profile has been laid out.
    bool IsReady() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

protected:
    void Dispose(bool disposing) override;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
