#pragma once

// The local player's identity key and, once the key is linked, its profile.
// One child panel per key state shows what the key is doing; buttons make
// the key, ask the profile service about it and delete it; the profile
// section shows the linked profile's name, rank and entry list
// (ProfileEntryListPanel). The opener's header-only test reduces the panel
// to the profile section and disables its delete button.
//
// Buttons: the first makes a key; the second and fifth ask the service
// again and remember whether the key is still unlinked afterwards; the
// third and sixth delete the key; the fourth goes back from the
// still-unlinked panel to the unlinked one. The panel asks the service once
// when it is built. Each time the key enters state 2 its public key text
// is handed to the engine (the clipboard, so that it can be pasted where
// the profile is linked).
//
// A fetch ends on the service's worker: its completion only posts, and the
// posted step (which sets the still-unlinked flag and reloads the entry
// list) runs on the game thread and does nothing once the panel is gone.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class ProfileKey;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class LocalProfilePanel final : public WidgetLogic {
public:
    static constexpr std::string_view HeaderOnlyArgument = "headerOnly";
    // The six state panels, in order: no key, key being made, key
    // unlinked, fetching, still unlinked after a fetch, fetch failed.
    static constexpr std::string_view StatePanelIds[] = {"NO_KEY",       "GENERATING_KEY",     "KEY_UNLINKED",
                                                         "CHECKING_KEY", "KEY_STILL_UNLINKED", "CHECK_FAILED"};
    // The first five buttons, in order.
    static constexpr std::string_view ButtonIds[] = {"CREATE_KEY", "CHECK_LINK", "DELETE_KEY", "BACK", "RETRY_CHECK"};
    static constexpr std::string_view ProfileSectionId = "PROFILE_HEADER";
    static constexpr std::string_view NameLabelId = "PROFILE_NAME";
    static constexpr std::string_view RankLabelId = "PROFILE_RANK";
    // The sixth button, in the profile section.
    static constexpr std::string_view ForgetKeyButtonId = "FORGET_KEY";
    static constexpr std::string_view EntriesContainerId = "PROFILE_ENTRIES";

    using HeaderOnlyTest = std::function<bool()>;
    using LoadWidgetFunction =
        std::function<std::shared_ptr<WidgetNode>(std::string_view id, WidgetNode* parent, WidgetArgs& args)>;

    // What the panel uses of the engine.
    struct Services {
        std::shared_ptr<ProfileKey> Key;
        // Loads the entry list (WidgetRoot::LoadWidget).
        LoadWidgetFunction LoadWidget;
        // Given the public key text when the key enters state 2.
        std::function<void(const std::string& publicKey)> HandOverPublicKey;
        // WidgetRoot's layout-changed notice (the pointer's widget is
        // found again); also queued after a button changed the panel.
        std::function<void()> NotifyLayoutChanged;
    };
    // The installed key (ProfileKey::Current), the root, the clipboard.
    static Services ServicesOf();

    // The widget's lookup error for a missing child; NullReferenceError
    // without a key or a header-only test; the key's own error when it
    // cannot start a fetch.
    LocalProfilePanel(WidgetNode& widget, WorldRenderer* context, HeaderOnlyTest headerOnly, Services services);
    ~LocalProfilePanel() override;

    static std::unique_ptr<LocalProfilePanel> Create(WidgetNode& widget, WorldRenderer* const& context,
                                                     const HeaderOnlyTest& headerOnly);

    // The end of a fetch, on any thread: posts the step that records
    // (fromPanel) whether the key is still unlinked and reloads the entries.
    void OnProfileStateChanged(bool fromPanel);
    // Game thread.
    void ReloadEntries();
    // The profile section's width, whatever was asked.
    int32_t ProfileSectionWidth(int32_t requested) const;

    bool StillUnlinked() const noexcept;
    bool EntriesLoaded() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

protected:
    void Dispose(bool disposing) override;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
