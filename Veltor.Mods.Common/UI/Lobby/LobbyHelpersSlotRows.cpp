// The cells of a lobby slot row that show who occupies it: the latency
// indicator, the name (editable for the local player), its icon and
// tooltip, and the admin's slot and player menus.

#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbySlotRowCallbacks.h"
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lobby/RemovePlayerConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

// What a row's callbacks keep of its client: the manager and the index.
struct SlotRowClientRef {
    // Null when no manager was given. Current() then yields null instead of following the pointer.
    FrameCommandManager* Manager = nullptr;
    std::optional<int32_t> Index;

    // Looks the client up afresh through the manager's session at each call, so a stored callback
    // keeps no SessionClient pointer that could go stale. Without a manager, session or index the
    // result is null, and callers must test for that.
    const SessionClient* Current() const {
        const SessionInfo* session = Manager != nullptr ? Manager->Session() : nullptr;
        return session != nullptr && Index ? session->ClientWithIndex(*Index) : nullptr;
    }
};

// A null client, as for an empty slot, gives a reference with no index, so callers can build their
// callbacks without a separate branch.
SlotRowClientRef SlotRowRefOf(FrameCommandManager& manager, const SessionClient* client) {
    return {&manager, client != nullptr ? std::optional(client->Index) : std::nullopt};
}

// The manager must not be null. A missing local client counts as not ready, which leaves the menu
// buttons that use this test enabled.
bool SlotRowLocalReady(FrameCommandManager* manager) {
    const SessionClient* local = manager->LocalClient();
    return local != nullptr && local->IsReady();
}

// Finds the slot by key at the moment of the call. Callbacks keep the key rather than a reference
// to a SessionSlot, and treat null as a slot that is no longer there.
const SessionSlot* SlotRowCurrentSlot(FrameCommandManager* manager, const std::string& key) {
    const SessionInfo* session = manager->Session();
    return session != nullptr ? session->Slots.Find(key) : nullptr;
}

// The text truncated to the button's label area (its width without the
// text insets and the arrow's square), in its font; made again only when
// the text or the width changes (the window's size, say).
std::function<std::optional<std::string>()> SlotRowButtonText(ChoiceButtonControl& button,
                                                              std::function<std::string()> text) {
    using Key = std::pair<std::optional<std::string>, int32_t>;
    // The button is captured by reference, so neither the cache nor the function returned below
    // may be used after the button is gone. The font is read whenever a text is truncated, but it
    // is not part of the key.
    auto cache = std::make_shared<LastResultCache<Key, std::string>>([&button](const Key& key) {
        return TruncateTextToWidth(key.first.value_or(std::string()), key.second, LabelFonts::Get(button.FontName));
    });
    // The text function runs at every call to form the key; what the cache saves is the
    // truncation.
    return [cache, &button, text = std::move(text)]() -> std::optional<std::string> {
        // The arrow's square is as wide as the button is high, so the height is taken off the
        // width. A button 200 wide and 30 high with insets of 5 and 5 leaves 200 - 5 - 5 - 30 =
        // 160 for the text.
        const int32_t width = button.Bounds.Width - button.TextInsetLeft - button.TextInsetRight - button.Bounds.Height;
        return cache->Get(Key(text(), width));
    };
}

// The client's display name for the map, made again only when the map's
// status changes.
std::function<std::string()> SlotRowDisplayName(const SlotRowClientRef& ref, const MapCacheEntry* map) {
    // The key only decides when the name is made again, so the lambda ignores its value and asks
    // for the client and the map's text anew.
    auto cache = std::make_shared<LastResultCache<std::optional<int32_t>, std::string>>(
        [ref, map](const std::optional<int32_t>&) {
            const SessionClient* client = ref.Current();
            return client != nullptr ? LobbyHelpers::DisplayName(*client, map) : std::string();
        });
    return [cache, map] { return cache->Get(LobbyHelpers::MapStatusOf(map)); };
}

} // namespace

// A child that does not exist is skipped, so callers may hide an alternative control that a row's
// template leaves out.
void LobbyHelpers::HideChild(WidgetNode& parent, std::string_view childId) {
    if (WidgetNode* child = parent.GetById(childId)) child->IsVisible = &AlwaysFalse;
}

// Only a bot's name goes through the map's texts, with the plain name as fallback. A human's name
// is returned as it stands, so one that happens to equal a text key is not translated. A missing
// name becomes an empty string.
std::string LobbyHelpers::DisplayName(const SessionClient& client, const MapCacheEntry* map) {
    const std::string name = client.Name.value_or(std::string());
    return client.IsBot() ? PanelTextOrFallback(map, name) : name;
}

// A null map and a map without details both give UnknownStatus. When details with another status
// arrive, the value changes, and that makes the cached names keyed by it refresh. The local shared
// pointer keeps the details alive while the status is read.
int32_t LobbyHelpers::MapStatusOf(const MapCacheEntry* map) {
    const std::shared_ptr<const MapEntryDetails> details = map != nullptr ? map->Details() : nullptr;
    return details != nullptr ? details->Status : MapEntryDetails::UnknownStatus;
}

// Bots and empty slots get neither the indicator nor its tooltip region. The indicator may be
// missing from the row, but the region must exist because it is fetched with GetByIdOrFail.
void LobbyHelpers::SetupLatencyIndicator(WidgetNode& row, const SessionClient* client, FrameCommandManager& manager) {
    const bool human = client != nullptr && !client->IsBot();
    const SlotRowClientRef ref = SlotRowRefOf(manager, client);
    if (WidgetNode* indicator = row.GetById(LatencyIndicatorId)) {
        indicator->IsVisible = human ? &AlwaysTrue : &AlwaysFalse;
        if (human)
            indicator->GetByIdOrFail<ColourBlockControl>(LatencyColourId).ColourSource = [ref] {
                // The client is looked up at each call, so the colour follows its present state.
                // Once the client has left, null is passed on to StatusLevelColour.
                return StatusLevelColour(ref.Current());
            };
    }
    auto& region = row.GetByIdOrFail<ClientTooltipRegionControl>(LatencyRegionId);
    region.IsVisible = human ? &AlwaysTrue : &AlwaysFalse;
    // The other branch clears the references explicitly, so a hidden region keeps no client index
    // from an earlier setup.
    if (human)
        region.SetReferences(&manager, nullptr, client->Index);
    else
        region.SetReferences(nullptr, nullptr, std::nullopt);
}

// Children are searched for under the given parent, which is the text input, the row or the menu
// button depending on the caller. Both the icon and the tooltip region are optional.
void LobbyHelpers::SetupNameDecorations(WidgetNode& parent, const SessionClient& client, FrameCommandManager& manager,
                                        WorldRenderer* presenter) {
    const bool verified = client.ProfileText.has_value();
    if (auto* icon = parent.GetById<PictureControl>(NameIconId)) {
        // A bot gets its icon name without a suffix. For others two choices are joined: an admin
        // with a profile text gets AdminIcon plus VerifiedSuffix, a plain player without one gets
        // PlayerIcon plus UnverifiedSuffix. The result is fixed here, so a change of admin shows
        // only after the row is set up again.
        std::string image = client.IsBot() ? std::string(BotIcon)
                                           : std::string(client.IsAdmin ? AdminIcon : PlayerIcon) +
                                                 std::string(verified ? VerifiedSuffix : UnverifiedSuffix);
        icon->ImageNameSource = [image = std::move(image)]() -> std::optional<std::string> { return image; };
        icon->IsVisible = &AlwaysTrue;
    }
    if (auto* region = parent.GetById<ClientTooltipRegionControl>(NameTooltipRegionId)) {
        if (verified) region->TooltipTemplate = std::string(VerifiedTooltipTemplate);
        // This test comes second so that the bot template wins if both conditions hold. If neither
        // holds, the region keeps the template it already had.
        if (client.IsBot()) region->TooltipTemplate = std::string(BotTooltipTemplate);
        region->SetReferences(&manager, presenter, client.Index);
        region->IsVisible = &AlwaysTrue;
    }
}

void LobbyHelpers::SetupEditableName(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                     WorldRenderer* presenter, UserSettings& settings) {
    auto& input = row.GetByIdOrFail<TextInputControl>(NameId);
    input.IsVisible = &AlwaysTrue;
    input.SetText(client.Name.value_or(std::string()));
    // The aliasing constructor gives a pointer of the control's own type that shares ownership
    // with the widget's existing pointer. Making a new shared pointer from the raw address would
    // delete the control twice. The input must already be owned by a shared pointer, or
    // shared_from_this throws.
    const std::shared_ptr<TextInputControl> shared(input.shared_from_this(), &input);
    LobbySlotRowCallbacks::InstallNameField(shared, manager, client.Index, settings);
    // The icon and tooltip region are looked up inside the input, not in the whole row.
    SetupNameDecorations(input, client, manager, presenter);
    // The name field and the slot menu button are alternatives in the row; SetupSlotMenuButton
    // hides the name in turn.
    HideChild(row, SlotMenuButtonId);
}

void LobbyHelpers::SetupNameLabel(WidgetNode& row, const SessionClient& client, FrameCommandManager& manager,
                                  WorldRenderer* presenter, const MapCacheEntry* map) {
    auto& label = row.GetByIdOrFail<TextLabelControl>(NameId);
    label.IsVisible = &AlwaysTrue;
    // The map's status is the key because DisplayName may take a bot's name from the map's texts.
    // The label owns the text source, which owns this cache, so the captured label reference is
    // used while the label exists.
    auto cache = std::make_shared<LastResultCache<std::optional<int32_t>, std::string>>(
        [ref = SlotRowRefOf(manager, &client), map, &label](const std::optional<int32_t>&) {
            const SessionClient* current = ref.Current();
            const std::string name = current != nullptr ? DisplayName(*current, map) : std::string();
            return TruncateTextToWidth(name, label.Bounds.Width, LabelFonts::Get(label.FontName));
        });
    label.TextSource = [cache, map]() -> std::optional<std::string> { return cache->Get(MapStatusOf(map)); };
    SetupNameDecorations(row, client, manager, presenter);
    // The player menu shares the name's cell; a viewer who may not use it
    // would see an empty button over the name.
    HideChild(row, PlayerMenuButtonId);
}

// Turns the row's name cell into a menu button for the slot. The button shows the occupant's name
// or the open or closed text, and a click builds the menu from the session as it is then.
void LobbyHelpers::SetupSlotMenuButton(WidgetNode& row, const SessionSlot& slot, const SessionClient* client,
                                       FrameCommandManager& manager, const MapCacheEntry* map, LobbyContent* content) {
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(SlotMenuButtonId);
    FrameCommandManager* cm = &manager;
    button.IsVisible = &AlwaysTrue;
    // Evaluated whenever the button asks, so the menu locks as soon as the local player is ready
    // and unlocks when that is taken back.
    button.IsDisabled = [cm] { return SlotRowLocalReady(cm); };
    std::function<std::string()> text;
    // An occupant's name is looked up through its reference, while the open or closed text is
    // localized once here and stays until the next setup.
    if (client != nullptr)
        text = SlotRowDisplayName(SlotRowRefOf(manager, client), map);
    else
        text = [closed = LocalizeText(slot.Closed ? ClosedSlotKey : OpenSlotKey)] { return closed; };
    button.LabelTextSource = SlotRowButtonText(button, std::move(text));
    const SlotRowClientRef ref = SlotRowRefOf(manager, client);
    // The key is copied because the slot passed in may have been replaced by the time of the
    // click. If no slot has that key any more, the click does nothing.
    button.SetClickAction([&button, cm, key = slot.Key, ref, map, content] {
        const SessionSlot* current = SlotRowCurrentSlot(cm, key);
        if (current == nullptr) return;
        // The list stays empty when there is no content, no map or no answer from MapBots.
        // SlotMenuGroups then uses the heading for no bots, provided the slot allows them.
        std::vector<MapBot> bots;
        if (content != nullptr && map != nullptr)
            if (std::optional<std::vector<MapBot>> offered = content->MapBots(*map)) bots = std::move(*offered);
        ShowSlotMenu(button, *current, ref.Current(), *cm, map, bots);
    });
    HideChild(row, NameId);
}

// The read-only counterpart of SetupSlotMenuButton. Its text is worked out once, so a change of
// occupant or slot state needs another setup.
void LobbyHelpers::SetupSlotLabel(WidgetNode& row, const SessionSlot& slot, const SessionClient* client) {
    auto& label = row.GetByIdOrFail<TextLabelControl>(NameId);
    label.IsVisible = &AlwaysTrue;
    std::string text;
    if (client != nullptr && client->IsBot()) {
        text = client->Name.value_or(std::string());
        std::string translated;
        // The translation replaces the name only when the lookup succeeds; otherwise the bot's raw
        // name is shown. Unlike DisplayName, this consults no map.
        if (TryLocalizeText(text, translated)) text = std::move(translated);
    } else if (client != nullptr) {
        text = client->Name.value_or(std::string());
    } else {
        text = LocalizeText(slot.Closed ? ClosedSlotKey : OpenSlotKey);
    }
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
    HideChild(row, SlotMenuButtonId);
}

void LobbyHelpers::SetupPlayerMenuButton(WidgetNode& row, const SessionClient* client, FrameCommandManager& manager,
                                         WorldRenderer* presenter, WidgetNode& dialogParent,
                                         std::function<void()> before, std::function<void()> after) {
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(PlayerMenuButtonId);
    FrameCommandManager* cm = &manager;
    const SlotRowClientRef ref = SlotRowRefOf(manager, client);
    // Three things must hold: the local client is admin, the row has a client, and that client is
    // not the local one. For an admin with index 0, a row for client 3 shows the button and the
    // row for client 0 does not. The test is repeated at each query, so a transfer of admin takes
    // effect without a new setup.
    button.IsVisible = [cm, ref] {
        return LocalClientIsAdmin(*cm) && ref.Index && ref.Index != cm->LocalClientIndex();
    };
    button.IsDisabled = [cm] { return SlotRowLocalReady(cm); };
    // The current name is read at every call and used untranslated, so a rename is followed and
    // the truncation is redone for the new text.
    button.LabelTextSource = SlotRowButtonText(button, [ref] {
        const SessionClient* current = ref.Current();
        return current != nullptr ? current->Name.value_or(std::string()) : std::string();
    });
    WidgetNode* dialogs = &dialogParent;
    // The lambda is not mutable, so before and after are copied into each menu it opens. They
    // therefore remain usable for the next click.
    button.SetClickAction([&button, cm, ref, dialogs, before = std::move(before), after = std::move(after)] {
        if (const SessionClient* current = ref.Current())
            ShowPlayerMenu(button, *current, *cm, *dialogs, before, after);
    });
    if (client != nullptr) SetupNameDecorations(button, *client, manager, presenter);
    // Counterpart of SetupNameLabel, which shows the name and hides this button.
    HideChild(row, NameId);
}

// Builds the slot states first and then, if allowed, the bots. Each option holds a title, the
// command text to send and a test for whether it is selected. The tests capture the manager and
// key by value and query the session when called, so they do not depend on the slot reference
// passed in.
OrderedMap<std::string, std::vector<std::shared_ptr<const LobbyHelpers::SlotMenuOption>>>
LobbyHelpers::SlotMenuGroups(const SessionSlot& slot, const SessionClient* client, FrameCommandManager& manager,
                             const MapCacheEntry* map, const std::vector<MapBot>& bots) {
    FrameCommandManager* cm = &manager;
    const std::string key = slot.Key;
    (void)client;
    OrderedMap<std::string, std::vector<std::shared_ptr<const SlotMenuOption>>> groups;
    std::vector<std::shared_ptr<const SlotMenuOption>> states;
    states.push_back(std::make_shared<SlotMenuOption>(
        LocalizeText(OpenSlotKey), std::string(LobbyCommandNames::OpenSlot) + " " + key, [cm, key] {
            const SessionSlot* current = SlotRowCurrentSlot(cm, key);
            // An open slot with an occupant does not count as selected here, so a slot holding a
            // bot marks that bot's option instead. A non-null slot implies a session, which is why
            // Session() can be followed without another test.
            return current != nullptr && !current->Closed && cm->Session()->FindClient(key) == nullptr;
        }));
    states.push_back(std::make_shared<SlotMenuOption>(LocalizeText(ClosedSlotKey),
                                                      std::string(LobbyCommandNames::CloseSlot) + " " + key, [cm, key] {
                                                          const SessionSlot* current = SlotRowCurrentSlot(cm, key);
                                                          return current != nullptr && current->Closed;
                                                      }));
    groups.Add(LocalizeText(SlotGroupKey), std::move(states));
    if (!slot.AllowsBots) return groups;
    std::vector<std::shared_ptr<const SlotMenuOption>> botOptions;
    const SessionInfo* session = manager.Session();
    // The index sent along with a bot command. It stays 0 when there is no session or no client is
    // admin.
    int32_t adminIndex = 0;
    if (session != nullptr) {
        const auto admin = std::find_if(session->Clients.begin(), session->Clients.end(),
                                        [](const SessionClient& c) { return c.IsAdmin; });
        if (admin != session->Clients.end()) adminIndex = admin->Index;
    }
    // The title is localized for display, but the command and the selection test use the bot's
    // type. For slot key P2, admin index 3 and type easy, the command is the PutBotInSlot name
    // followed by P2 3 easy.
    for (const MapBot& bot : bots)
        botOptions.push_back(std::make_shared<SlotMenuOption>(
            PanelTextOrFallback(map, bot.Name),
            std::string(LobbyCommandNames::PutBotInSlot) + " " + key + " " + Decimal(adminIndex) + " " + bot.Type,
            [cm, key, type = bot.Type] {
                const SessionInfo* current = cm->Session();
                const SessionClient* occupant = current != nullptr ? current->FindClient(key) : nullptr;
                return occupant != nullptr && occupant->Bot == type;
            }));
    // The heading has to be chosen before the options are moved into the group. An empty group is
    // still added, so the menu can say that there are no bots.
    const std::string title = LocalizeText(botOptions.empty() ? NoBotsGroupKey : BotsGroupKey);
    groups.Add(title, std::move(botOptions));
    return groups;
}

void LobbyHelpers::ShowSlotMenu(ChoiceButtonControl& button, const SessionSlot& slot, const SessionClient* client,
                                FrameCommandManager& manager, const MapCacheEntry* map,
                                const std::vector<MapBot>& bots) {
    FrameCommandManager* cm = &manager;
    // The options are shared pointers, and each row's callbacks hold a copy, so an option lives as
    // long as the row that uses it.
    button.ShowGroupedOptions<std::shared_ptr<const SlotMenuOption>>(
        SlotMenuTemplate, SlotMenuHeight, SlotMenuGroups(slot, client, manager, map, bots),
        [cm](const std::shared_ptr<const SlotMenuOption>& option,
             const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            // The first callback tells whether the row is selected, the second sends the option's
            // command when it is clicked.
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [option] { return option->IsSelected(); },
                [cm, option] { SendLobbyText(*cm, option->Command()); });
            if (auto* label = row->GetById<TextLabelControl>(MenuRowLabelId))
                label->TextSource = [option]() -> std::optional<std::string> { return option->Title(); };
            return row;
        });
}

// Removal is always the first option, and the others depend on the session's settings at the time
// the menu is built. Without a session, removal is the only one.
std::vector<std::shared_ptr<const MenuOption>>
LobbyHelpers::PlayerMenuOptions(const SessionClient& client, FrameCommandManager& manager, WidgetNode& dialogParent,
                                std::function<void()> before, std::function<void()> after) {
    FrameCommandManager* cm = &manager;
    WidgetNode* dialogs = &dialogParent;
    const int32_t index = client.Index;
    const std::string indexText = Decimal(index);
    std::vector<std::shared_ptr<const MenuOption>> options;

    auto remove = std::make_shared<MenuOption>();
    remove->Title = std::string(RemovePlayerTitle);
    // Index and name are copied because the client may be gone while the menu or dialog is still
    // open. The optional before callback runs ahead of the dialog, and after runs on both the
    // accept and the cancel path.
    remove->OnClick = [cm, dialogs, index, name = client.Name.value_or(std::string()), before, after] {
        if (before) before();
        RemovePlayerConfirmPanel::AcceptHandler accept = [cm, index, after](bool ban) {
            // No space is put between KickPrefix and the index, unlike in the other commands. For
            // index 4 the text is the prefix, then 4, a space and the ban choice as a boolean
            // word.
            SendLobbyText(*cm, std::string(LobbyCommandNames::KickPrefix) + Decimal(index) + " " + BooleanText(ban));
            if (after) after();
        };
        WidgetArgs args;
        args.Set(std::string(RemovePlayerConfirmPanel::NameArgument), name);
        args.Set(std::string(RemovePlayerConfirmPanel::AcceptArgument), std::move(accept));
        // The lambda is converted to CancelHandler explicitly, so the argument is set with that
        // named type rather than the lambda's own.
        args.Set(std::string(RemovePlayerConfirmPanel::CancelArgument),
                 RemovePlayerConfirmPanel::CancelHandler([after] {
                     if (after) after();
                 }));
        // The container is looked up at the click, so the dialog parent must outlive the menu and
        // must contain it.
        WidgetRoot::Instance().LoadWidget(RemovePlayerWindowId, &dialogs->GetByIdOrFail(DialogContainerId), args);
    };
    options.push_back(std::move(remove));

    const SessionInfo* session = manager.Session();
    if (session != nullptr && session->GlobalSettings.AllowsAdminActions) {
        auto transfer = std::make_shared<MenuOption>();
        transfer->Title = std::string(TransferAdminTitle);
        transfer->OnClick = [cm, indexText] {
            SendLobbyText(*cm, std::string(LobbyCommandNames::TransferAdmin) + " " + indexText);
        };
        options.push_back(std::move(transfer));
    }
    // Moving to the spectators is offered only for a client that occupies a slot, and only if the
    // session allows spectators.
    if (client.Slot && session != nullptr && session->GlobalSettings.AllowsSpectators) {
        auto move = std::make_shared<MenuOption>();
        move->Title = std::string(MoveToSpectatorsTitle);
        move->OnClick = [cm, indexText] {
            SendLobbyText(*cm, std::string(LobbyCommandNames::MoveToSpectators) + " " + indexText);
        };
        options.push_back(std::move(move));
    }
    return options;
}

// The options are built from the client before the menu opens, and they keep copies of its values.
// The client reference is therefore not needed once this call returns, but the manager and the
// dialog parent are.
void LobbyHelpers::ShowPlayerMenu(ChoiceButtonControl& button, const SessionClient& client,
                                  FrameCommandManager& manager, WidgetNode& dialogParent, std::function<void()> before,
                                  std::function<void()> after) {
    button.ShowOptions<std::shared_ptr<const MenuOption>>(
        PlayerMenuTemplate, PlayerMenuHeight,
        PlayerMenuOptions(client, manager, dialogParent, std::move(before), std::move(after)),
        [](const std::shared_ptr<const MenuOption>& option, const WidgetNode& rowTemplate)
            -> std::shared_ptr<WidgetNode> { return SetupMenuOptionRow(option, rowTemplate); });
}

} // namespace Veltor::Common
