/*
 * Connects a profile panel's widgets to the identity key: state panels, buttons, labels and the
 * list of entries work through one shared State. Visibility is given as callbacks that read the
 * key's state when asked, so a change of state need not be pushed to the widgets. A fetch begun by
 * BeginRefresh ends in a step posted for the next tick, which reloads the entries. The callbacks
 * hold the State weakly and treat a missing one as hidden, empty or disabled.
 */
#include "Veltor.Mods.Common/UI/Profiles/LocalProfilePanel.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/ProfileKey.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryListPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/UiClipboard.h"

#include <atomic>
#include <optional>
#include <utility>

namespace Veltor::Common {

// Shared by the panel, its callbacks and the posted steps.
struct LocalProfilePanel::State {
    // Game thread only: set when the panel is disposed.
    std::atomic<bool> closed{false};
    std::shared_ptr<ProfileKey> key;
    WorldRenderer* context = nullptr;
    HeaderOnlyTest headerOnly;
    Services services;
    std::weak_ptr<WidgetNode> widget;
    std::weak_ptr<WidgetNode> profileSection;
    std::weak_ptr<WidgetNode> entriesContainer;
    // Splits KeyUnknown between two panels: false shows the one at index 2, true the one at index
    // 4. It becomes true when a check started from a button ends with the key still unknown.
    bool stillUnlinked = false;
    bool entriesLoaded = false;
    // The state the state-2 panel's test saw last.
    ProfileLinkState lastState = ProfileLinkState::Checking;
    // The two fetch completions, made once each.
    std::function<void()> firstCompletion;
    std::function<void()> secondCompletion;

    ProfileLinkState KeyState() const { return key->State(); }
    bool HeaderOnly() const { return headerOnly(); }
};

namespace LocalProfilePanelDetail {

using State = LocalProfilePanel::State;

// Loads the entry list afresh when the key is confirmed and its profile has entries. Clearing the
// flag first keeps the list hidden on every path that does not finish, while old children are
// removed only when new ones are about to load.
void ReloadEntries(State& s) {
    s.entriesLoaded = false;
    const std::shared_ptr<WidgetNode> container = s.entriesContainer.lock();
    const std::shared_ptr<const ProfileRecord> profile = s.key->ProfileData();
    if (container != nullptr && s.KeyState() == ProfileLinkState::Confirmed && profile != nullptr &&
        !profile->Entries.empty() && s.services.LoadWidget) {
        container->RemoveChildren();
        WidgetArgs arguments;
        arguments.Set(std::string(ProfileEntryListPanel::ContextArgument), s.context);
        arguments.Set(std::string(ProfileEntryListPanel::ProfileArgument), profile);
        // The width is read when the list asks for it, through a weak pointer that does not keep
        // the section alive; a section that has gone gives 0.
        arguments.Set(std::string(ProfileEntryListPanel::WidthRequestArgument),
                      ProfileEntryListPanel::WidthRequest([weak = s.profileSection](int32_t) {
                          const std::shared_ptr<WidgetNode> section = weak.lock();
                          return section != nullptr ? section->Bounds.Width : 0;
                      }));
        const std::shared_ptr<WidgetNode> loaded =
            s.services.LoadWidget(ProfileEntryListPanel::TemplateId, container.get(), arguments);
        // A list without height counts as not loaded: at height 0 the flag stays false and the
        // container keeps its height, while at 120 the container becomes 120 high.
        if (loaded != nullptr && loaded->Bounds.Height >= 1) {
            container->Bounds.Height = loaded->Bounds.Height;
            s.entriesLoaded = true;
        }
    }
    if (s.services.NotifyLayoutChanged) s.services.NotifyLayoutChanged();
}

// Posts the end of a fetch; the state is read on the game thread.
void PostProfileStateChanged(const std::weak_ptr<State>& weak, bool fromPanel) {
    // The weak pointer is locked when the step runs, so a queued step does not prolong the State's
    // life. A panel that is disposed but not yet destroyed still has its State, which is why
    // closed is tested as well.
    QueueForNextTick([weak, fromPanel] {
        const std::shared_ptr<State> held = weak.lock();
        if (held == nullptr || held->closed.load()) return;
        // The fetch made on opening leaves the flag alone, so a key found unknown at that point
        // shows the panel at index 2 rather than 4.
        if (fromPanel) held->stillUnlinked = held->KeyState() == ProfileLinkState::KeyUnknown;
        ReloadEntries(*held);
    });
}

void QueueWindowChange(const State& s) {
    // The function itself is queued, without the State, so it still runs if the panel closes
    // before the next tick.
    if (s.services.NotifyLayoutChanged) QueueForNextTick(s.services.NotifyLayoutChanged);
}

template <class T = WidgetNode>
T& Child(WidgetNode& widget, std::string_view id) {
    return widget.GetByIdOrFail<T>(id);
}

} // namespace LocalProfilePanelDetail

LocalProfilePanel::Services LocalProfilePanel::ServicesOf() {
    Services services;
    services.Key = ProfileKey::Current();
    services.LoadWidget = [](std::string_view id, WidgetNode* parent, WidgetArgs& args) {
        return WidgetRoot::Instance().LoadWidget(id, parent, args);
    };
    services.HandOverPublicKey = [](const std::string& publicKey) { (void)UiClipboard::WriteText(publicKey); };
    services.NotifyLayoutChanged = [] { (void)WidgetRoot::Instance().ResendLastMouseMove(); };
    return services;
}

LocalProfilePanel::LocalProfilePanel(WidgetNode& widget, WorldRenderer* context, HeaderOnlyTest headerOnly,
                                     Services services)
    : state_(std::make_shared<State>()) {
    using namespace LocalProfilePanelDetail;
    if (!headerOnly) throw NullReferenceError("The local profile panel needs its opener's header-only test.");
    if (services.Key == nullptr) throw NullReferenceError("The local profile panel needs the identity key.");
    State& s = *state_;
    s.headerOnly = std::move(headerOnly);
    s.context = context;
    s.widget = widget.weak_from_this();
    // Copied before services is moved from on the next line; in the other order the key could be
    // left null.
    s.key = services.Key;
    s.services = std::move(services);
    // Callbacks must not own the State: the completions stored inside it would form a cycle, and
    // it would never be freed.
    const std::weak_ptr<State> weak = state_;

    // Makes a test that shows a panel in one key state and hides it while the opener asks for the
    // header alone. None of the six panels answers to Confirmed; the profile section takes over
    // there.
    const auto stateIs = [weak](ProfileLinkState wanted) {
        return [weak, wanted] {
            const std::shared_ptr<State> held = weak.lock();
            return held != nullptr && held->KeyState() == wanted && !held->HeaderOnly();
        };
    };
    Child(widget, StatePanelIds[0]).IsVisible = stateIs(ProfileLinkState::NoKey);
    Child(widget, StatePanelIds[1]).IsVisible = stateIs(ProfileLinkState::Generating);
    Child(widget, StatePanelIds[2]).IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        if (held == nullptr) return false;
        const ProfileLinkState now = held->KeyState();
        // Hands the public key over on the change into KeyUnknown, not at each poll: going from
        // Checking to KeyUnknown does it once, and the next poll finds lastState equal and skips
        // it. It happens even while stillUnlinked or the header-only test hides this panel,
        // because the result is worked out afterwards.
        if (now == ProfileLinkState::KeyUnknown && held->lastState != ProfileLinkState::KeyUnknown &&
            held->services.HandOverPublicKey)
            held->services.HandOverPublicKey(held->key->PublicKeyPem());
        held->lastState = now;
        return now == ProfileLinkState::KeyUnknown && !held->stillUnlinked && !held->HeaderOnly();
    };
    Child(widget, StatePanelIds[3]).IsVisible = stateIs(ProfileLinkState::Checking);
    Child(widget, StatePanelIds[4]).IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->KeyState() == ProfileLinkState::KeyUnknown && held->stillUnlinked &&
               !held->HeaderOnly();
    };
    Child(widget, StatePanelIds[5]).IsVisible = stateIs(ProfileLinkState::CheckFailed);

    s.firstCompletion = [weak] { PostProfileStateChanged(weak, true); };
    s.secondCompletion = [weak] { PostProfileStateChanged(weak, true); };
    Child<ClickableControl>(widget, ButtonIds[0]).SetClickAction([weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->key->BeginGenerate();
    });
    Child<ClickableControl>(widget, ButtonIds[1]).SetClickAction([weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->key->BeginRefresh(held->firstCompletion);
    });
    Child<ClickableControl>(widget, ButtonIds[2]).SetClickAction([weak] {
        const std::shared_ptr<State> held = weak.lock();
        if (held == nullptr) return;
        held->key->Reset();
        QueueWindowChange(*held);
    });
    Child<ClickableControl>(widget, ButtonIds[3]).SetClickAction([weak] {
        const std::shared_ptr<State> held = weak.lock();
        if (held == nullptr) return;
        // Goes back from the panel at index 4 to the one at index 2 without a new check.
        held->stillUnlinked = false;
        QueueWindowChange(*held);
    });
    Child<ClickableControl>(widget, ButtonIds[4]).SetClickAction([weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->key->BeginRefresh(held->secondCompletion);
    });

    WidgetNode& section = Child(widget, ProfileSectionId);
    s.profileSection = section.weak_from_this();
    section.IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->KeyState() == ProfileLinkState::Confirmed;
    };
    Child<TextLabelControl>(widget, NameLabelId).TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        const std::shared_ptr<const ProfileRecord> profile = held != nullptr ? held->key->ProfileData() : nullptr;
        return profile != nullptr ? profile->ProfileName : std::string();
    };
    Child<TextLabelControl>(widget, RankLabelId).TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        const std::shared_ptr<const ProfileRecord> profile = held != nullptr ? held->key->ProfileData() : nullptr;
        return profile != nullptr ? profile->ProfileRank : std::string();
    };
    auto& forget = Child<ClickableControl>(widget, ForgetKeyButtonId);
    forget.SetClickAction([weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->key->Reset();
    });
    forget.IsDisabled = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held == nullptr || held->HeaderOnly();
    };

    WidgetNode& entries = Child(widget, EntriesContainerId);
    s.entriesContainer = entries.weak_from_this();
    // entriesLoaded changes only in ReloadEntries and can stay true after the key has left
    // Confirmed, so the key state is tested here too.
    entries.IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->entriesLoaded && !held->HeaderOnly() &&
               held->KeyState() == ProfileLinkState::Confirmed;
    };

    // Comes last so that the section and container pointers are in place when the posted step
    // reloads the entries.
    s.key->BeginRefresh([weak] { PostProfileStateChanged(weak, false); });
}

LocalProfilePanel::~LocalProfilePanel() { state_->closed.store(true); }

std::unique_ptr<LocalProfilePanel> LocalProfilePanel::Create(WidgetNode& widget, WorldRenderer* const& context,
                                                             const HeaderOnlyTest& headerOnly) {
    return std::make_unique<LocalProfilePanel>(widget, context, headerOnly, ServicesOf());
}

// From here on posted steps return early, although the State and the widget callbacks stay alive
// until the panel is destroyed.
void LocalProfilePanel::Dispose(bool disposing) {
    state_->closed.store(true);
    WidgetLogic::Dispose(disposing);
}

void LocalProfilePanel::OnProfileStateChanged(bool fromPanel) {
    LocalProfilePanelDetail::PostProfileStateChanged(state_, fromPanel);
}

// Reloads at once, without the test of closed that the posted path makes.
void LocalProfilePanel::ReloadEntries() { LocalProfilePanelDetail::ReloadEntries(*state_); }

int32_t LocalProfilePanel::ProfileSectionWidth(int32_t /*requested*/) const {
    const std::shared_ptr<WidgetNode> section = state_->profileSection.lock();
    return section != nullptr ? section->Bounds.Width : 0;
}

bool LocalProfilePanel::StillUnlinked() const noexcept { return state_->stillUnlinked; }
bool LocalProfilePanel::EntriesLoaded() const noexcept { return state_->entriesLoaded; }

const TypeInfo& LocalProfilePanel::StaticType() {
    // The argument keys below must keep the order of Create's parameters: the widget, the context,
    // then the header-only test.
    static const TypeInfo& info =
        TypeInfo::Describe<LocalProfilePanel>("LocalProfilePanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ClientTooltipRegionControl::PresenterArgument, HeaderOnlyArgument},
                         &LocalProfilePanel::Create);
    return info;
}

} // namespace Veltor::Common
