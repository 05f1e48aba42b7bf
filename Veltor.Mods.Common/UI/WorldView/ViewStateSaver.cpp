/*
 * Writes the viewport's centre as a text entry, with the viewed participant's entity ID beside it
 * when there is no local participant, and applies both again on load. WorldShown hands over the
 * viewport first, and until then SaveState answers none. RestoreSavedData passes the node's
 * children to RestoreState, which reads them through the strict parsers at the top. The two sides
 * share only the keys and the text form, so whatever SaveState writes must stay readable by those
 * parsers.
 */
#include "Veltor.Mods.Common/UI/WorldView/ViewStateSaver.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

namespace Veltor::Common {

namespace {

// True only when the whole text is one number within T's range: "12a" leaves a character over, an
// empty text has no digits and a value too large sets the error. from_chars skips no blanks, so
// the callers trim first.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

std::string_view ViewStateSaverTrimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "x,y,z", each a whole int32.
Int3Position ParsePosition(std::string_view text) {
    int32_t parts[3] = {};
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        // The first two parts end at a comma and the last takes the whole rest, so "1,2,3,4" fails
        // on "3,4" instead of losing its fourth number. " 10, -20,0" gives 10, -20 and 0.
        const std::size_t comma = i < 2 ? rest.find(',') : std::string_view::npos;
        if (i < 2 && comma == std::string_view::npos) break;
        if (!ParseWhole(ViewStateSaverTrimmed(rest.substr(0, comma)), parts[i])) break;
        if (i == 2) return Int3Position(parts[0], parts[1], parts[2]);
        rest.remove_prefix(comma + 1);
    }
    throw FormatError(fmt::format("The saved view centre '{}' is no position (x,y,z).", text));
}

// The unsigned type makes "-1" fail as well, since from_chars reads a minus sign only for signed
// types.
uint32_t ParseEntityId(std::string_view text) {
    uint32_t id = 0;
    if (!ParseWhole(ViewStateSaverTrimmed(text), id))
        throw FormatError(fmt::format("The saved viewed participant '{}' is no entity ID.", text));
    return id;
}

// Whose saver writes when the world has no local participant.
const ParticipantObject* FirstPlayable(const SimulationWorld& world) {
    for (const ParticipantObject* p : world.Participants())
        if (p->Playable()) return p;
    return nullptr;
}

// An entry without a value reads as empty text, which both parsers refuse with a FormatError.
std::string_view ValueOf(const TextEntry& entry) {
    const SharedText& value = entry.Node().Value();
    return value.HasValue() ? value.View() : std::string_view();
}

} // namespace

std::unique_ptr<Object> ViewStateSaverConfig::Create(EntityInitContext&) const {
    return std::make_unique<ViewStateSaver>();
}

const TypeInfo& ViewStateSaverConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ViewStateSaverConfig>("ViewStateSaverConfig").Base<ComponentConfig>().Creatable();
    return info;
}

// The view is borrowed, not owned, and a later call replaces it.
void ViewStateSaver::OnViewCreated(SimulationWorld&, Viewport& view) { view_ = &view; }

void ViewStateSaver::WorldShown(SimulationWorld& world, WorldRenderer& renderer) {
    OnViewCreated(world, renderer.Viewport());
}

std::optional<std::vector<TextEntry>> ViewStateSaver::SaveState(SimEntity& entity) const {
    if (view_ == nullptr) return std::nullopt;
    const SimulationWorld& world = entity.World();
    if (const ParticipantObject* local = world.LocalParticipant()) {
        if (local->ParticipantEntity() != &entity) return std::nullopt;
    } else {
        // Without any playable participant no entity passes this test, and nothing is saved.
        const ParticipantObject* first = FirstPlayable(world);
        if (first == nullptr || entity.Owner() != first) return std::nullopt;
    }
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(CentreKey), TextNode(SharedText(view_->CentrePosition().ToString())), SharedText());
    // The participant is stored by its entity's ID, the value RestoreState looks for. A viewed
    // participant without an entity gets no entry, and a load then leaves the viewing participant
    // alone.
    if (world.LocalParticipant() == nullptr)
        if (const ParticipantObject* viewed = world.ViewingParticipant())
            if (const SimEntity* viewedEntity = viewed->ParticipantEntity())
                entries.emplace_back(SharedText(ViewedParticipantKey),
                                     TextNode(SharedText(std::to_string(viewedEntity->ID()))), SharedText());
    return entries;
}

void ViewStateSaver::RestoreState(SimEntity& entity, std::span<const TextEntry> entries) {
    std::optional<Int3Position> centre;
    std::optional<uint32_t> viewedId;
    for (const TextEntry& entry : entries) {
        // Entries without a key or with an unknown one are passed over. If a key comes twice, the
        // later entry wins.
        if (!entry.Key()) continue;
        const std::string_view key = entry.Key().View();
        if (key == CentreKey)
            centre = ParsePosition(ValueOf(entry));
        else if (key == ViewedParticipantKey)
            viewedId = ParseEntityId(ValueOf(entry));
    }
    if (centre && view_ != nullptr) view_->CentreOn(*centre);
    if (viewedId) {
        SimulationWorld& world = entity.World();
        // An ID that no participant's entity carries changes nothing here.
        for (ParticipantObject* p : world.Participants())
            if (const SimEntity* own = p->ParticipantEntity(); own != nullptr && own->ID() == *viewedId) {
                world.SetViewingParticipant(p);
                break;
            }
    }
}

void ViewStateSaver::RestoreSavedData(SimEntity& entity, const TextNode& data) {
    RestoreState(entity, data.Children());
}

const TypeInfo& ViewStateSaver::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ViewStateSaver>("ViewStateSaver")
                                      .Interface<WorldShownListener>()
                                      .Interface<SavedDataComponent>();
    return info;
}

} // namespace Veltor::Common
