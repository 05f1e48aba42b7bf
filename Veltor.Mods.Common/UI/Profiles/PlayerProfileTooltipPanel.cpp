/*
 * Shows a loading line, fetches a player's profile on a worker and, back on the game thread, swaps
 * in the profile and fits the tooltip to it. The constructor finds the widgets, sets their
 * callbacks and starts the fetch; FetchProfile yields a record or null, and the posted step runs
 * LayOut or ShowFailure accordingly. They meet in State, which the posted steps own and the
 * widgets' callbacks watch weakly. Closing cancels nothing: it sets a flag there that both steps
 * read first. LayOut builds on heights the constructor has already set, so it must run after it
 * and only once.
 */
#include "Veltor.Mods.Common/UI/Profiles/PlayerProfileTooltipPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Text/AbsoluteUri.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/SharedWebHandler.h"
#include "Veltor.Game/Web/WebLog.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryListPanel.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileSourceSection.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace Veltor::Common {

// Shared by the panel, its callbacks and the posted steps; the widgets are
// held weakly, so a step that comes late touches nothing that has gone.
struct PlayerProfileTooltipPanel::State {
    // Game thread only: set when the tooltip's logic is disposed.
    std::atomic<bool> closed{false};
    std::weak_ptr<WidgetNode> widget;
    std::weak_ptr<WidgetNode> outer;
    std::weak_ptr<WidgetNode> list;
    std::weak_ptr<WidgetNode> listInner;
    std::weak_ptr<WidgetNode> content;
    std::weak_ptr<WidgetNode> loading;
    std::weak_ptr<TextLabelControl> loadingLabel;
    std::weak_ptr<TextLabelControl> nameLabel;
    std::weak_ptr<TextLabelControl> rankLabel;
    std::weak_ptr<WidgetNode> adminLine;
    std::weak_ptr<TextLabelControl> adminLabel;
    // Addresses of faces in the font table, set by the constructor before a step can run; the
    // steps dereference them unchecked.
    const LabelFace* loadingFont = nullptr;
    const LabelFace* nameFont = nullptr;
    const LabelFace* rankFont = nullptr;
    const LabelFace* adminFont = nullptr;
    // The loading label reads this on each call, so replacing the text here is enough to change
    // the message.
    std::string loadingText;
    // Grows while LayOut measures, and also from inside the entry list's load through
    // widthRequest.
    int32_t currentWidth = 0;
    int32_t maxWidth = 0;
    int32_t loadingWidth = 0;
    // Set at the very end of LayOut and never cleared; the content panel shows while it is true,
    // the loading panel while it is false.
    bool ready = false;
    bool admin = false;
    WorldRenderer* context = nullptr;
    std::shared_ptr<const ProfileRecord> profile;
    LoadWidgetFunction loadWidget;
    ProfileEntryListPanel::WidthRequest widthRequest;
};

namespace PlayerProfileTooltipPanelDetail {

using State = PlayerProfileTooltipPanel::State;

// Made on first use and shared by all tooltips, so opening several does not make a runner for
// each.
WebTaskRunner& ProfileTooltipRunner() {
    static WebTaskRunner runner(2);
    return runner;
}

bool IsLoopbackHost(const std::string& host) {
    if (AsciiEqualsIgnoringCase(host, "localhost") || host == "::1") return true;
    in_addr ip{};
    return inet_pton(AF_INET, host.c_str(), &ip) == 1 && (ntohl(ip.s_addr) >> 24) == 127;
}

int32_t MeasuredWidth(const LabelFace& font, const std::string& text) { return font.Measure(text).X; }

// The failure text in the loading panel, the tooltip as wide as it.
void ShowFailure(State& s) {
    if (s.closed.load()) return;
    const std::shared_ptr<WidgetNode> widget = s.widget.lock();
    const std::shared_ptr<WidgetNode> outer = s.outer.lock();
    const std::shared_ptr<TextLabelControl> label = s.loadingLabel.lock();
    if (widget == nullptr || outer == nullptr || label == nullptr) return;
    // The ready flag stays false, so the loading panel remains the visible one and only the width
    // has to follow the new text.
    s.loadingText = LocalizeText(PlayerProfileTooltipPanel::FailureKey);
    // The label's left margin is repeated on the right: a text 120 wide in a label at X 10 gives
    // 140.
    s.loadingWidth = MeasuredWidth(*s.loadingFont, s.loadingText) + 2 * label->Bounds.X;
    outer->Bounds.Width = s.loadingWidth;
    widget->Bounds.Width = s.loadingWidth;
}

// Measures the labels, then the administrator line, then loads the entry list, and only then fixes
// the widths, because each of these steps may still widen the tooltip.
void LayOut(State& s, std::shared_ptr<const ProfileRecord> profile) {
    if (s.closed.load()) return;
    const std::shared_ptr<WidgetNode> widget = s.widget.lock();
    const std::shared_ptr<WidgetNode> outer = s.outer.lock();
    const std::shared_ptr<WidgetNode> list = s.list.lock();
    const std::shared_ptr<WidgetNode> content = s.content.lock();
    const std::shared_ptr<WidgetNode> loading = s.loading.lock();
    const std::shared_ptr<TextLabelControl> name = s.nameLabel.lock();
    const std::shared_ptr<TextLabelControl> rank = s.rankLabel.lock();
    const std::shared_ptr<WidgetNode> adminLine = s.adminLine.lock();
    const std::shared_ptr<TextLabelControl> adminLabel = s.adminLabel.lock();
    // Nothing has been changed before this check, so a tooltip that has lost one of its widgets is
    // left as it was.
    if (widget == nullptr || outer == nullptr || list == nullptr || content == nullptr || loading == nullptr ||
        name == nullptr || rank == nullptr || adminLine == nullptr || adminLabel == nullptr)
        return;
    s.profile = std::move(profile);
    const ProfileRecord& shown = *s.profile;

    const int32_t contentHeight = content->Bounds.Height;
    const int32_t loadingHeight = loading->Bounds.Height;
    s.currentWidth = std::max(s.currentWidth, MeasuredWidth(*s.nameFont, shown.ProfileName) + 2 * name->Bounds.X);
    s.currentWidth = std::max(s.currentWidth, MeasuredWidth(*s.rankFont, shown.ProfileRank) + 2 * rank->Bounds.X);

    // The outer height already includes the loading panel, so only the difference is added. With
    // 24 of its own, loading 20 and content 60, it goes from 44 to 84. The list's Y from the
    // layout counts from the outer panel's bottom, hence the shift by the new height.
    outer->Bounds.Height += contentHeight - loadingHeight;
    list->Bounds.Y += outer->Bounds.Height;

    if (s.admin) {
        // A label without a text source, or whose source returns nothing, measures as an empty
        // string.
        const std::optional<std::string> text = adminLabel->TextSource ? adminLabel->TextSource() : std::nullopt;
        s.currentWidth = std::max(s.currentWidth,
                                  MeasuredWidth(*s.adminFont, text.value_or(std::string())) + 2 * adminLabel->Bounds.X);
        adminLine->IsVisible = [] { return true; };
        const int32_t lineHeight = adminLabel->Bounds.Height;
        // Content, outer panel and list position all move by the same line height; leaving one out
        // would clip the line or put the list over it.
        content->Bounds.Height += lineHeight;
        outer->Bounds.Height += lineHeight;
        list->Bounds.Y += lineHeight;
    }

    bool listShown = false;
    // The list widget's constructor calls widthRequest during this load, so currentWidth may be
    // larger afterwards. Reading it for the final widths any earlier would miss that.
    if (!shown.Entries.empty() && s.loadWidget) {
        WidgetArgs arguments;
        arguments.Set(std::string(ProfileEntryListPanel::ContextArgument), s.context);
        arguments.Set(std::string(ProfileEntryListPanel::ProfileArgument), s.profile);
        arguments.Set(std::string(ProfileEntryListPanel::WidthRequestArgument), s.widthRequest);
        const std::shared_ptr<WidgetNode> loaded =
            s.loadWidget(ProfileEntryListPanel::TemplateId, list.get(), arguments);
        // With no widget, or one of no height, the list keeps the hidden state the constructor
        // gave it.
        if (loaded != nullptr && loaded->Bounds.Height > 0) {
            list->Bounds.Height = loaded->Bounds.Height;
            list->Visible = true;
            list->IsVisible = [] { return true; };
            listShown = true;
        }
    }

    // The label widths above were taken without a limit. With a layout width of 300, a name
    // needing 340 ends at 300 here.
    s.currentWidth = std::min(s.currentWidth, s.maxWidth);
    list->Bounds.Width = s.currentWidth;
    widget->Bounds.Width = s.currentWidth;
    outer->Bounds.Width = s.currentWidth;
    // A hidden list takes no room.
    widget->Bounds.Height = (listShown ? list->Bounds.Height : 0) + outer->Bounds.Height;
    if (const std::shared_ptr<WidgetNode> inner = s.listInner.lock())
        inner->Bounds.Width = s.currentWidth - 2 * inner->Bounds.X;
    // Comes last because it swaps the loading panel for the content. If loading the list throws,
    // the tooltip still counts as not ready.
    s.ready = true;
}

template <class T = WidgetNode>
std::shared_ptr<T> SharedChild(WidgetNode& parent, std::string_view id) {
    // The returned pointer shares ownership with the widget itself but points at the derived type,
    // so no separate owner is created. A missing child raises the lookup error.
    T& found = parent.GetByIdOrFail<T>(id);
    return std::shared_ptr<T>(found.shared_from_this(), &found);
}

} // namespace PlayerProfileTooltipPanelDetail

PlayerProfileTooltipPanel::Services PlayerProfileTooltipPanel::ServicesOf(const ContentContext* content) {
    Services services;
    // Without content a null manifest is passed on, and the address then comes from the profile
    // source's default.
    services.BaseAddress = ProfileSourceSection::BaseAddressOf(content != nullptr ? content->Manifest() : nullptr);
    services.Clients = SharedWebHandler::Factory(CurlHttpOptions{
        .ConnectTimeoutMilliseconds = ConnectTimeoutMilliseconds, .TimeoutMilliseconds = TimeoutMilliseconds});
    services.RunOnWorker = [](std::function<void()> job) {
        (void)PlayerProfileTooltipPanelDetail::ProfileTooltipRunner().Start(std::move(job));
    };
    services.LoadWidget = [](std::string_view id, WidgetNode* parent, WidgetArgs& args) {
        return WidgetRoot::Instance().LoadWidget(id, parent, args);
    };
    return services;
}

// Every required widget and font is looked up before the fetch starts, so a layout that lacks one
// throws without leaving a job behind.
PlayerProfileTooltipPanel::PlayerProfileTooltipPanel(WidgetNode& widget, WorldRenderer* context, Services services,
                                                     const SessionClient* client)
    : state_(std::make_shared<State>()) {
    using namespace PlayerProfileTooltipPanelDetail;
    if (client == nullptr) throw NullReferenceError("The profile tooltip needs the client it shows.");
    State& s = *state_;
    s.context = context;
    s.loadWidget = std::move(services.LoadWidget);
    // Copies: every new session state replaces the client records.
    s.admin = client->IsAdmin;
    const std::optional<std::string> identity = client->ProfileText;

    const std::shared_ptr<WidgetNode> outer = SharedChild(widget, OuterPanelId);
    const std::shared_ptr<WidgetNode> list = SharedChild(widget, ListPanelId);
    // GetById, unlike the failing lookups around it, returns null for a missing child, which makes
    // this panel optional.
    WidgetNode* inner = list->GetById(ListInnerId);
    const std::shared_ptr<WidgetNode> content = SharedChild(*outer, ContentPanelId);
    const std::shared_ptr<WidgetNode> loading = SharedChild(*outer, LoadingPanelId);
    const std::shared_ptr<TextLabelControl> loadingLabel = SharedChild<TextLabelControl>(*loading, LoadingLabelId);
    // Found now, so that a faulty layout fails while the tooltip opens.
    const std::shared_ptr<TextLabelControl> name = SharedChild<TextLabelControl>(*content, NameLabelId);
    const std::shared_ptr<TextLabelControl> rank = SharedChild<TextLabelControl>(*content, RankLabelId);
    const std::shared_ptr<WidgetNode> adminLine = SharedChild(*content, AdminLineId);
    const std::shared_ptr<TextLabelControl> adminLabel = SharedChild<TextLabelControl>(*adminLine, AdminLabelId);
    s.loadingFont = &LabelFonts::Get(loadingLabel->FontName);
    s.nameFont = &LabelFonts::Get(name->FontName);
    s.rankFont = &LabelFonts::Get(rank->FontName);
    s.adminFont = &LabelFonts::Get(adminLabel->FontName);
    s.widget = widget.weak_from_this();
    s.outer = outer;
    s.list = list;
    if (inner != nullptr) s.listInner = inner->weak_from_this();
    s.content = content;
    s.loading = loading;
    s.loadingLabel = loadingLabel;
    s.nameLabel = name;
    s.rankLabel = rank;
    s.adminLine = adminLine;
    s.adminLabel = adminLabel;

    const std::weak_ptr<State> weak = state_;
    // Both visibility tests answer false once the state has gone, so neither panel is shown then.
    content->IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->ready;
    };
    loading->IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && !held->ready;
    };
    s.currentWidth = 0;
    // Has to be read before the widget's width is overwritten with the loading width below; the
    // layout's value is the limit for all later sizing.
    s.maxWidth = widget.Bounds.Width;
    s.loadingText = LocalizeText(LoadingKey);
    s.loadingWidth = MeasuredWidth(*s.loadingFont, s.loadingText) + 2 * loadingLabel->Bounds.X;
    // Widens the tooltip on request and returns the width granted. With a current width of 140 and
    // a limit of 180, a request for 200 gets 180 and one for 100 gets 140. The function is stored
    // in the state itself, so a strong pointer here would keep the state alive forever.
    s.widthRequest = [weak](int32_t requested) {
        const std::shared_ptr<State> held = weak.lock();
        if (held == nullptr) return requested;
        held->currentWidth = std::min(std::max(held->currentWidth, requested), held->maxWidth);
        return held->currentWidth;
    };
    name->TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->profile != nullptr ? held->profile->ProfileName : std::string();
    };
    rank->TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->profile != nullptr ? held->profile->ProfileRank : std::string();
    };

    // The fetch: its outcome always comes back to the game thread, where
    // the closed flag is read.
    const std::shared_ptr<State> shared = state_;
    // The job holds the state strongly, so the closed flag can still be read after the tooltip has
    // gone. Without an identity or a worker, the failure is posted rather than shown at once,
    // which lets the constructor finish its own sizing first.
    if (identity && services.RunOnWorker) {
        services.RunOnWorker([shared, clients = std::move(services.Clients),
                              address = ProfileAddress(services.BaseAddress, *identity),
                              cap = services.MaxAnswerBytes]() mutable {
            std::shared_ptr<const ProfileRecord> profile = FetchProfile(clients, address, cap);
            if (profile != nullptr)
                QueueForNextTick([shared, profile = std::move(profile)] { LayOut(*shared, profile); });
            else
                QueueForNextTick([shared] { ShowFailure(*shared); });
        });
    } else {
        QueueForNextTick([shared] { ShowFailure(*shared); });
    }

    loadingLabel->TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr ? held->loadingText : std::string();
    };
    // LayOut later takes this loading height out again when it puts the content's height in.
    outer->Bounds.Height += loading->Bounds.Height;
    widget.Bounds.Width = s.loadingWidth;
    outer->Bounds.Width = s.loadingWidth;
    widget.Bounds.Height = outer->Bounds.Height;
    list->Visible = false;
}

// Sets the flag as Dispose does, which covers a tooltip destroyed without having been disposed;
// setting it twice does no harm.
PlayerProfileTooltipPanel::~PlayerProfileTooltipPanel() { state_->closed.store(true); }

std::unique_ptr<PlayerProfileTooltipPanel> PlayerProfileTooltipPanel::Create(WidgetNode& widget,
                                                                             WorldRenderer* const& context,
                                                                             const SessionClient* const& client) {
    return std::make_unique<PlayerProfileTooltipPanel>(widget, context, ServicesOf(ApplicationCore::Content()), client);
}

void PlayerProfileTooltipPanel::Dispose(bool disposing) {
    state_->closed.store(true);
    WidgetLogic::Dispose(disposing);
}

// Stays false after a failed fetch as well, so false does not mean that a fetch is still running.
bool PlayerProfileTooltipPanel::IsReady() const noexcept { return state_->ready; }

// Adds no separator, so the base address must already end where the identity is to begin.
std::string PlayerProfileTooltipPanel::ProfileAddress(std::string_view baseAddress, std::string_view identity) {
    return std::string(baseAddress) + PercentEscape(identity);
}

bool PlayerProfileTooltipPanel::IsAllowedAddress(std::string_view address) {
    const std::optional<AbsoluteUri> uri = AbsoluteUri::TryParse(address);
    if (!uri || uri->Host.empty()) return false;
    if (uri->Scheme == "https") return true;
    return uri->Scheme == "http" && PlayerProfileTooltipPanelDetail::IsLoopbackHost(uri->Host);
}

std::shared_ptr<const ProfileRecord> PlayerProfileTooltipPanel::FetchProfile(const HttpClientFactory& clients,
                                                                             const std::string& address,
                                                                             int64_t maxAnswerBytes) noexcept {
    try {
        // Tested before a client is made, so a refused address causes no request. The throw lands
        // in the handler below and is logged like other failures.
        if (!IsAllowedAddress(address))
            throw InvalidOperationError(
                fmt::format("The profile address {} is neither https nor this machine; it is not asked.", address));
        if (!clients) throw NullReferenceError("The profile tooltip has no web client.");
        const std::unique_ptr<HttpClient> client = clients();
        const TextEntry first = FetchProfileAnswer(*client, address, maxAnswerBytes);
        // An answer with another first key is not treated as an exception: it gets its own log
        // line and returns null.
        if (first.Key().View() != ProfileRecord::AnswerKey) {
            WriteLogLine(WebLogChannel, fmt::format("The profile answer of {} holds no profile.", address));
            return nullptr;
        }
        return std::make_shared<const ProfileRecord>(TypedObjectLoader::LoadNew<ProfileRecord>(first.Node()));
    } catch (const std::exception& error) {
        // Logging can throw too, and an exception leaving this noexcept function would end the
        // program.
        try {
            WriteLogLine(WebLogChannel, "The profile tooltip's fetch failed:");
            WriteLogError(WebLogChannel, error);
        } catch (...) {
        }
    } catch (...) {
    }
    return nullptr;
}

const TypeInfo& PlayerProfileTooltipPanel::StaticType() {
    // The argument names stand in the order of Create's parameters: widget, context, client.
    // Changing one side means changing the other.
    static const TypeInfo& info =
        TypeInfo::Describe<PlayerProfileTooltipPanel>("PlayerProfileTooltipPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ClientTooltipRegionControl::PresenterArgument,
                          ClientTooltipRegionControl::ClientArgument},
                         &PlayerProfileTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common
