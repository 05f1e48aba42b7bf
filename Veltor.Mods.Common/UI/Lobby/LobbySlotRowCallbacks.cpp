/*
 * Builds the rows of the lobby's team, handicap, spawn and faction lists and wires up the field in
 * which the local player's name is edited, with a few small tests and captions beside them. A list
 * row keeps the shared list state, a manager and a client index, instead of a pointer to the
 * client. Whether it is selected is read from the live session each time, and a click requests the
 * change through the manager without writing to the client, so the mark moves only when the
 * session has changed. The name field's callbacks share one state object in the same way, and the
 * renaming itself happens when the field loses focus.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbySlotRowCallbacks.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LocalHostCheck.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <array>
#include <utility>

namespace Veltor::Common {

namespace {

using SlotList = LobbySlotRowCallbacks::ListState;

// Null when there is no manager, no session or no client with this index, so callers need a single
// check. The pointer leads into the session and is fetched again for each use.
const SessionClient* SlotRowClient(const FrameCommandManager* manager, int32_t index) {
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    return session != nullptr ? session->ClientWithIndex(index) : nullptr;
}

const SessionClient* SlotRowClient(const SlotList& list) { return SlotRowClient(list.Manager, list.ClientIndex); }

// "<prefix><client index> <value>", queued immediate on the list's manager.
void SlotRowSend(const SlotList& list, std::string_view prefix, std::string_view value) {
    // Without a manager a click does nothing. For client 3 and value 2 the command is the prefix
    // followed by "3 2".
    if (list.Manager == nullptr) return;
    list.Manager->IssueCommand(CommandRecord::CreateImmediate(
        std::string(prefix) + LobbyHelpers::Decimal(list.ClientIndex) + " " + std::string(value)));
}

// Shared by the rows whose caption never changes: the text is made once and moved into the label's
// callback. A template without the caption label still gives a working row.
std::shared_ptr<ListRowControl> SlotRowWithCaption(const WidgetNode& rowTemplate, std::function<bool()> selected,
                                                   std::function<void()> click, std::string caption) {
    auto row = ListRowControl::FromTemplate(&rowTemplate, std::move(selected), std::move(click));
    if (auto* label = row->GetById<TextLabelControl>(LobbySlotRowCallbacks::RowLabelId))
        label->TextSource = [caption = std::move(caption)]() -> std::optional<std::string> { return caption; };
    return row;
}

} // namespace

// Team 0 is a client without a team and shows the text for no value.
std::string LobbySlotRowCallbacks::TeamCaption(int32_t team) {
    return team == 0 ? std::string(NoValueText) : LobbyHelpers::Decimal(team);
}

std::string LobbySlotRowCallbacks::SpawnCaption(int32_t spawn) {
    // 1 is 'A'; a value outside the letters shows its digits.
    if (spawn == 0) return std::string(NoValueText);
    // The letters follow from the character codes: 3 + 64 is 67, 'C', and 26 gives 'Z'. 27 is
    // shown as "27", and a negative value as its digits too.
    if (spawn >= 1 && spawn <= 26) return std::string(1, static_cast<char>(spawn + 64));
    return LobbyHelpers::Decimal(spawn);
}

// Both callbacks hold the list state by shared pointer, so it lives as long as any row that uses
// it.
std::shared_ptr<ListRowControl> LobbySlotRowCallbacks::TeamRow(const WidgetNode& rowTemplate,
                                                               std::shared_ptr<const ListState> list, int32_t team) {
    return SlotRowWithCaption(
        rowTemplate,
        [list, team] {
            // Once the client has left the session, no row of the list is marked.
            const SessionClient* client = SlotRowClient(*list);
            return client != nullptr && client->SlotValueB == team;
        },
        [list, team] { SlotRowSend(*list, LobbyCommandNames::SetTeamPrefix, LobbyHelpers::Decimal(team)); },
        TeamCaption(team));
}

// Works like TeamRow but compares SlotValueC and shows the value as a percentage.
std::shared_ptr<ListRowControl> LobbySlotRowCallbacks::HandicapRow(const WidgetNode& rowTemplate,
                                                                   std::shared_ptr<const ListState> list,
                                                                   int32_t handicap) {
    return SlotRowWithCaption(
        rowTemplate,
        [list, handicap] {
            const SessionClient* client = SlotRowClient(*list);
            return client != nullptr && client->SlotValueC == handicap;
        },
        [list, handicap] { SlotRowSend(*list, LobbyCommandNames::SetHandicapPrefix, LobbyHelpers::Decimal(handicap)); },
        LobbyHelpers::PercentCaption(handicap));
}

// Differs from the other rows in its click, which goes through LobbySlotMessage instead of
// SlotRowSend.
std::shared_ptr<ListRowControl> LobbySlotRowCallbacks::SpawnRow(const WidgetNode& rowTemplate,
                                                                std::shared_ptr<const ListState> list, int32_t spawn) {
    return SlotRowWithCaption(
        rowTemplate,
        [list, spawn] {
            const SessionClient* client = SlotRowClient(*list);
            return client != nullptr && client->SlotValueA == spawn;
        },
        [list, spawn] {
            // The client is looked up at the moment of the click and may be null if it has left;
            // only the manager is checked here.
            if (list->Manager != nullptr) LobbyHelpers::LobbySlotMessage(*list->Manager, SlotRowClient(*list), spawn);
        },
        SpawnCaption(spawn));
}

// Does not use SlotRowWithCaption, because its caption depends on the label's width and it carries
// a hint and a flag as well.
std::shared_ptr<ListRowControl> LobbySlotRowCallbacks::FactionRow(const WidgetNode& rowTemplate,
                                                                  std::shared_ptr<const ListState> list,
                                                                  std::string factionKey,
                                                                  const FactionDescription& faction) {
    auto row = ListRowControl::FromTemplate(
        &rowTemplate,
        [list, factionKey] {
            const SessionClient* client = SlotRowClient(*list);
            return client != nullptr && client->ChoiceText == factionKey;
        },
        [list, factionKey] { SlotRowSend(*list, LobbyCommandNames::SetFactionPrefix, factionKey); });
    // Translated once, when the row is built; the cutting to width below happens each time the
    // text is asked for.
    const std::string name = LocalizeText(faction.NameKey);
    // The callback belongs to the label it points to, so the plain pointer does not outlive it,
    // and a shared pointer would keep the label alive through its own callback.
    if (auto* label = row->GetById<TextLabelControl>(RowLabelId))
        label->TextSource = [label, name]() -> std::optional<std::string> {
            return TruncateTextToWidth(name, label->Bounds.Width, LabelFonts::Get(label->FontName));
        };
    // The part before the first separator becomes the hint's text, the rest its detail. A faction
    // without a description passes an empty optional on to the split.
    auto [first, rest] = LobbyHelpers::SplitAtFirst(
        faction.DescriptionKey ? std::optional(LocalizeText(*faction.DescriptionKey)) : std::nullopt,
        DescriptionSeparator);
    row->HintTextSource = [first = std::move(first)] { return first; };
    row->HintDetailSource = [rest = std::move(rest)] { return rest; };
    if (auto* image = row->GetById<PictureControl>(RowImageId)) {
        // The faction's key doubles as the name of its flag in the flag collection.
        image->ImageNameSource = [factionKey]() -> std::optional<std::string> { return factionKey; };
        image->ImageCollectionSource = []() -> std::optional<std::string> { return std::string(FlagCollection); };
    }
    return row;
}

// One's own client is editable for everybody. Any other client must be a bot, and the local
// machine must be the host.
bool LobbySlotRowCallbacks::ClientEditable(const FrameCommandManager& manager, const SessionClient& client) {
    if (client.Index == manager.LocalClientIndex()) return true;
    return LocalHostCheck::IsLocalHost() && client.IsBot();
}

// A non-zero flag picks clients without a spawn point, zero those with one; either way the client
// must occupy a slot. Flag 1 with SlotValueA 0 matches, flag 0 with SlotValueA 3 matches, flag 1
// with SlotValueA 3 does not.
bool LobbySlotRowCallbacks::SlottedBySpawnFlag(int32_t flag, const SessionClient& client) {
    const bool noSpawn = client.SlotValueA == 0;
    if ((flag != 0) == noSpawn) return client.Slot.has_value();
    return false;
}

// The spawn number is copied into the test, which can therefore be kept. Spawn 0 matches each
// client that has not chosen one.
std::function<bool(const SessionClient&)> LobbySlotRowCallbacks::SpawnOwnerTest(int32_t spawn) {
    return [spawn](const SessionClient& client) { return client.SlotValueA == spawn; };
}

Int2Pair LobbySlotRowCallbacks::SpawnMarkerPosition(const MapPreviewControl& preview, PackedCell cell,
                                                    int32_t gridKind) {
    return preview.SpawnScreenPosition(cell, gridKind);
}

bool LobbySlotRowCallbacks::SpawnMarkerHit(Int2Pair point, Int2Pair centre, float width, float height) {
    const float dx = static_cast<float>(point.X - centre.X) / width;
    const float dy = static_cast<float>(point.Y - centre.Y) / height;
    return (2 * dx) * (2 * dx) + (2 * dy) * (2 * dy) <= 1.0f;
}

ArgbColor LobbySlotRowCallbacks::StatusColour(const StatusHolder* holder) {
    static constexpr std::array<uint32_t, 3> colours = {0xFF32CD32u, 0xFFFFA500u, 0xFFFF0000u};
    // Level is an index into the table, so 0 to 2 are valid. A missing holder or any other level
    // gets the colour for an unknown status.
    if (holder == nullptr || holder->Level < 0 || holder->Level >= static_cast<int32_t>(colours.size()))
        return ArgbColor(UnknownStatusColour);
    return ArgbColor(colours[static_cast<std::size_t>(holder->Level)]);
}

// Sets the field's callbacks so that a rename is sent only when focus is lost. Enter merely gives
// up focus, while Escape restores the name first and marks the loss of focus as a cancel.
void LobbySlotRowCallbacks::InstallNameField(const std::shared_ptr<TextInputControl>& field,
                                             FrameCommandManager& manager, int32_t localClientIndex,
                                             UserSettings& settings) {
    // Shared by all the callbacks, since Escape has to leave a mark for the focus handler. The
    // field is held by a plain pointer, as a shared one would make it own itself through its
    // callbacks. Manager and settings must outlive the field.
    struct NameFieldState {
        FrameCommandManager* Manager;
        TextInputControl* Field;
        int32_t ClientIndex;
        UserSettings* Settings;
        bool EscapePressed = false;
    };
    auto state = std::make_shared<NameFieldState>(NameFieldState{&manager, field.get(), localClientIndex, &settings});
    // Keeps two cases apart: no value when the client is gone, an empty string when the client has
    // no name.
    auto currentName = [state]() -> std::optional<std::string> {
        const SessionClient* client = SlotRowClient(state->Manager, state->ClientIndex);
        if (client == nullptr) return std::nullopt;
        return client->Name.value_or(std::string());
    };
    // A ready client cannot rename itself. If the client is not found the field stays enabled, and
    // the focus handler then sends nothing.
    field->IsDisabled = [state] {
        const SessionClient* client = SlotRowClient(state->Manager, state->ClientIndex);
        return client != nullptr && client->State == ClientState::Ready;
    };
    field->OnEnterKey = [state](const KeyboardInput&) {
        state->Field->YieldKeyboardFocus();
        return true;
    };
    field->OnEscapeKey = [state, currentName](const KeyboardInput&) {
        state->Field->SetText(currentName().value_or(std::string()));
        // Set before focus is given up, because the focus handler reads it to tell a cancel from a
        // commit.
        state->EscapePressed = true;
        state->Field->YieldKeyboardFocus();
        return true;
    };
    field->OnFocusLost = [state, currentName] {
        if (state->EscapePressed) {
            // Cleared at once, so that the next loss of focus commits normally.
            state->EscapePressed = false;
            return;
        }
        TextInputControl& input = *state->Field;
        // Trimmed first: blanks alone would pass as a name and be
        // sanitised into the default one.
        input.SetText(std::string(TrimWhiteSpace(NormalizeText(input.Text()))));
        const std::optional<std::string> name = currentName();
        // Without its client the row has nothing to rename.
        if (!name) return;
        // An emptied field puts the current name back instead of sending a blank one.
        if (input.Text().empty()) {
            input.SetText(*name);
            return;
        }
        // An unchanged name sends no command and saves no settings. Since the text was trimmed
        // before, added blanks at the ends count as no change.
        if (input.Text() == *name) return;
        input.SetText(PlayerSettings::SanitizeName(input.Text()));
        // Read back from the field, so that the text shown, the name sent and the name saved are
        // the same.
        const std::string chosen = input.Text();
        state->Manager->IssueCommand(
            CommandRecord::CreateImmediate(std::string(LobbyCommandNames::RenamePrefix) + chosen));
        // Saved right away, independent of what becomes of the command.
        state->Settings->Player.Name = chosen;
        state->Settings->Save();
    };
}

} // namespace Veltor::Common
