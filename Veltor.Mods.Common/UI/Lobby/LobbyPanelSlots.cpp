// The lobby's slot list: one row per slot of the session, set up cell by
// cell by the row builders of LobbyHelpers.

#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// The callbacks of an empty row keep the slot's key and look the slot up at each call, because a
// reference into the session could outlive the slot. Null means there is no session or no such
// slot; the manager itself must not be null.
const SessionSlot* SlotRefreshCurrentSlot(FrameCommandManager* manager, const std::string& key) {
    const SessionInfo* session = manager->Session();
    return session != nullptr ? session->Slots.Find(key) : nullptr;
}

// Whether a team message of the local client would reach nobody: always
// for a slotted client without a team; else when no other human shares
// its team, or for a spectator when no other spectator is there.
bool SlotRefreshTeamChatUnavailable(const SessionInfo& session, const SessionClient& local) {
    // The local client is left out by its index. With nobody else in the session the answer is
    // true.
    const auto noOther = [&](auto test) {
        return std::none_of(session.Clients.begin(), session.Clients.end(),
                            [&](const SessionClient& client) { return client.Index != local.Index && test(client); });
    };
    if (local.IsObserver()) return noOther([](const SessionClient& client) { return client.IsObserver(); });
    // Tested before the team comparison, because clients without a team all hold 0 and would
    // otherwise count as team mates.
    if (local.SlotValueB == 0) return true;
    return noOther(
        [&](const SessionClient& client) { return !client.IsBot() && client.SlotValueB == local.SlotValueB; });
}

} // namespace

// The one check callbacks make before touching the panel: null once the panel's life is gone or
// marked disposed. The result is a plain pointer for use right away, not for keeping, as the lock
// ends with this call.
LobbyPanel* LobbyPanel::Alive(const std::weak_ptr<Life>& life) {
    const std::shared_ptr<Life> held = life.lock();
    return held != nullptr && !held->Disposed ? held->Panel : nullptr;
}

// The returned function may be called after the panel is gone; it then does nothing.
std::function<void()> LobbyPanel::PageSetter(LobbyPage page) const {
    return [life = std::weak_ptr<Life>(life_), page] {
        if (LobbyPanel* panel = Alive(life)) panel->page_ = page;
    };
}

// Must run before RefreshSlotRows and ApplySlotListLayout, which use the list and templates
// unchecked. The templates are held by shared pointers, so they stay valid even when they are no
// longer children of the list.
void LobbyPanel::FindSlotTemplates(WidgetNode& slotPage) {
    slotList_ = &slotPage.GetByIdOrFail<ScrollAreaControl>(SlotListId);
    editableSlotTemplate_ = slotList_->GetByIdOrFail(EditableSlotTemplateId).shared_from_this();
    readOnlySlotTemplate_ = slotList_->GetByIdOrFail(ReadOnlySlotTemplateId).shared_from_this();
    emptySlotTemplate_ = slotList_->GetByIdOrFail(EmptySlotTemplateId).shared_from_this();
    // A skirmish has neither handicaps nor readiness: their columns stay
    // empty (the rows' cells are hidden until a network lobby sets them up).
    if (skirmish_)
        for (std::string_view id : {HandicapHeadingId, ReadinessHeadingId}) LobbyHelpers::HideChild(slotPage, id);
}

// Brings the list in line with the session: row i shows slot i, rows are reused, replaced or added
// as needed, and surplus ones are removed at the end. Until the local client is known nothing is
// touched, since the kind of each row depends on who is looking.
void LobbyPanel::RefreshSlotRows() {
    const SessionClient* localRecord = manager_->LocalClient();
    if (localRecord == nullptr) return;
    const SessionInfo& session = manager_->GameSetup();
    const SessionClient& local = *localRecord;

    SetTeamChatUnavailable(SlotRefreshTeamChatUnavailable(session, local));
    SetSpawnPointsShort(LobbyHelpers::HasUnusedSlotNumberFor(currentMap_, session));
    const bool admin = LobbyHelpers::LocalClientIsAdmin(*manager_);

    std::size_t i = 0;
    for (const auto& [key, slot] : session.Slots) {
        const SessionClient* client = session.FindClient(key);
        // A slot without a client gets the empty row. One's own client is editable, and so is a
        // bot for an admin; everyone else is read-only. An admin thus edits bots in place but sees
        // another human in a read-only row, and a non-admin sees bots read-only too.
        const WidgetNode* kind = emptySlotTemplate_.get();
        if (client != nullptr)
            kind = client->Index == local.Index || (admin && client->IsBot()) ? editableSlotTemplate_.get()
                                                                              : readOnlySlotTemplate_.get();
        const std::vector<std::shared_ptr<WidgetNode>>& children = slotList_->Children();
        const std::shared_ptr<WidgetNode> existing = i < children.size() ? children[i] : nullptr;
        // A row of the same kind keeps its controls' state (an open list,
        // a name being typed) and is only set up again.
        const std::shared_ptr<WidgetNode> row =
            existing != nullptr && existing->Id == kind->Id ? existing : kind->Clone();

        // A reused row is set up again as well, because the slot may now hold another client of
        // the same kind, and the callbacks from the previous setup would still refer to the former
        // one.
        if (client == nullptr)
            SetupEmptyRow(*row, slot, admin);
        else if (kind == editableSlotTemplate_.get())
            SetupEditableRow(*row, slot, *client);
        else
            SetupReadOnlyRow(*row, slot, *client, admin);
        row->IsVisible = &LobbyHelpers::AlwaysTrue;

        // A row of another kind is replaced in place, so that the rows after it keep their index
        // and can still be matched with their slots. The shared pointer keeps the old row alive
        // during the exchange.
        if (i >= slotList_->Children().size()) {
            slotList_->AddChild(row);
        } else if (const std::shared_ptr<WidgetNode> old = slotList_->Children()[i]; old != row) {
            slotList_->ReplaceChild(*old, row);
        }
        // A new row is a copy of its template, laid out for the window the
        // lobby opened in: it takes the list's width as it is now.
        if (row != existing && !CompactLayoutSwitch::InUse()) row->FollowWindowSize();
        // After the loop i equals the number of slots, and rows from that index on have no slot.
        // With 8 rows and 6 slots, the row at index 6 is removed twice.
        ++i;
    }
    while (slotList_->Children().size() > i) slotList_->RemoveChild(slotList_->Children()[i].get());

    // New rows need their cells placed and the list arranged again. Before the first ApplyLayout
    // there is no layout to use, and that call will place the rows itself.
    if (CompactLayoutSwitch::InUse() && layout_ && metrics_) ApplySlotListLayout(*layout_, *metrics_, skirmish_);

    // The names offered for completion in the chat are those of human clients, each listed once
    // even when two clients share it.
    std::vector<std::string> names;
    for (const SessionClient& client : session.Clients)
        if (!client.IsBot() && client.Name && std::find(names.begin(), names.end(), *client.Name) == names.end())
            names.push_back(*client.Name);
    tabCompleter_.SetNames(std::move(names));
}

// An admin gets the slot's menu, everyone else just its label. The join button's callbacks hold
// the manager and the slot's key instead of the panel or the slot, so they follow the session as
// it changes.
void LobbyPanel::SetupEmptyRow(WidgetNode& row, const SessionSlot& slot, bool admin) {
    if (admin)
        LobbyHelpers::SetupSlotMenuButton(row, slot, nullptr, *manager_, currentMap_, content_.get());
    else
        LobbyHelpers::SetupSlotLabel(row, slot, nullptr);
    auto& join = row.GetByIdOrFail<ClickableControl>(JoinButtonId);
    FrameCommandManager* cm = manager_;
    // Asked anew each time, so the button disappears when the slot is closed or removed without
    // the row being set up again.
    join.IsVisible = [cm, key = slot.Key] {
        const SessionSlot* current = SlotRefreshCurrentSlot(cm, key);
        return current != nullptr && !current->Closed;
    };
    // A client that has declared itself ready cannot change slots until it takes that back.
    join.IsDisabled = [cm] {
        const SessionClient* local = cm->LocalClient();
        return local != nullptr && local->IsReady();
    };
    join.SetClickAction([cm, key = slot.Key] {
        LobbyHelpers::SendLobbyText(*cm, std::string(LobbyCommandNames::TakeSlot) + " " + key);
    });
}

// For the local client's own row, or for a bot when the local client is an admin. A bot gets the
// slot menu in the name column, where a human gets a name field.
void LobbyPanel::SetupEditableRow(WidgetNode& row, const SessionSlot& slot, const SessionClient& client) {
    FrameCommandManager& cm = *manager_;
    LobbyHelpers::SetupLatencyIndicator(row, &client, cm);
    if (client.IsBot())
        LobbyHelpers::SetupSlotMenuButton(row, slot, &client, cm, currentMap_, content_.get());
    else
        LobbyHelpers::SetupEditableName(row, client, cm, presenter_, *userSettings_);
    // The chooser previews the colour in the shown world; without one the
    // presets are offered.
    if (skirmish_ || presenter_ == nullptr)
        LobbyHelpers::SetupColourSwatchButton(row, slot, client, cm, *colourPicker_);
    else
        LobbyHelpers::SetupColourPickerButton(row, slot, client, cm, *presenter_, *colourPicker_, *userSettings_);
    LobbyHelpers::SetupFactionButton(row, slot, client, cm, *factions_);
    LobbyHelpers::SetupTeamButton(row, slot, client, cm, currentMap_);
    // Handicap and readiness are left out in a skirmish, where ApplySlotRowLayout and
    // FindSlotTemplates hide their cells and headings.
    if (!skirmish_) LobbyHelpers::SetupHandicapButton(row, slot, client, cm);
    LobbyHelpers::SetupSpawnButton(row, slot, client, cm, currentMap_);
    if (!skirmish_)
        LobbyHelpers::SetupReadyCheckbox(row, client, cm, currentMap_, ShowsOptionPage(),
                                         cm.GameSetup().GlobalSettings.MapId.value_or(std::string()),
                                         CompactLayoutSwitch::InUse());
}

// For clients that are not edited in place. With admin set the client is another human, since
// RefreshSlotRows gives an admin editable rows for bots; the admin can still change team, handicap
// and spawn, but colour and faction are only shown.
void LobbyPanel::SetupReadOnlyRow(WidgetNode& row, const SessionSlot& slot, const SessionClient& client, bool admin) {
    FrameCommandManager& cm = *manager_;
    LobbyHelpers::SetupLatencyIndicator(row, &client, cm);
    LobbyHelpers::SetupColourBlock(row, client, cm);
    LobbyHelpers::SetupFactionLabel(row, client, cm, *factions_);
    if (!admin) {
        LobbyHelpers::SetupNameLabel(row, client, cm, presenter_, currentMap_);
        LobbyHelpers::SetupTeamLabel(row, client, cm);
        if (!skirmish_) LobbyHelpers::SetupHandicapLabel(row, client, cm);
        LobbyHelpers::SetupSpawnLabel(row, client, cm);
    } else {
        LobbyHelpers::SetupTeamButton(row, slot, client, cm, currentMap_);
        if (!skirmish_) LobbyHelpers::SetupHandicapButton(row, slot, client, cm);
        LobbyHelpers::SetupSpawnButton(row, slot, client, cm, currentMap_);
        // The menu is handed two page setters, one for the removal confirmation and one for the
        // slot page. Both go through Alive, so they may outlast the panel.
        LobbyHelpers::SetupPlayerMenuButton(row, &client, cm, presenter_, *widget_,
                                            PageSetter(LobbyPage::RemoveClientConfirmation),
                                            PageSetter(LobbyPage::Slots));
    }
    if (!skirmish_)
        LobbyHelpers::SetupReadyIndicator(row, client, cm, cm.GameSetup().GlobalSettings.MapId.value_or(std::string()),
                                          CompactLayoutSwitch::InUse());
}

} // namespace Veltor::Common
