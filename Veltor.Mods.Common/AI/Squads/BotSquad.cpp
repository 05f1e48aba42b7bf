/*
 * Keeps a squad's members, target and state machine in step, and turns a squad into a text node
 * and back. Target changes go through SetTarget, which writes the target entity and the command
 * target together; the constructor, the validity check and, through the constructor, loading all
 * rely on it. Members are held by shared pointers in joining order, and that order decides ties
 * and the order of saved IDs. A tick reaches the current state only while there are members, and
 * the state then calls back into the squad for its centre, its target and its random draws.
 */
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadManager.h"
#include "Veltor.Mods.Common/AI/Squads/SquadState.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// Runs in the constructor's initializer list, so a bot whose participant has no entity yet makes
// the construction throw before any state is entered.
SimulationWorld& WorldOfBot(BotController& bot) {
    SimEntity* own = bot.Participant().ParticipantEntity();
    if (own == nullptr) throw NullReferenceError("a squad's bot participant has no entity of its own");
    return own->World();
}

// Null means the key is absent, which Deserialize treats as "use the default"; a key that is
// present without a value still gives a node and goes on to the parser.
const TextNode* ChildValue(const TextNode& node, std::string_view key) {
    const TextEntry* entry = node.EntryWithKey(key);
    return entry == nullptr ? nullptr : &entry->Node();
}

template <class T>
T ParseChild(const TextNode& value, std::string_view key) {
    return TypedObjectLoader::ParseFieldValueAs<T>(
        key, value.Value().HasValue() ? std::optional<std::string_view>(value.Value().View()) : std::nullopt);
}

// The entity of the ID when it can be a squad's member or target: one that
// stands somewhere. The world's and the participants' own entities have no
// position, and a squad holding one would fail at its first centre.
SimEntity* UnitWithId(const SimulationWorld& world, uint32_t id) {
    SimEntity* entity = world.GetEntityById(id);
    return entity != nullptr && entity->Position() != nullptr ? entity : nullptr;
}

} // namespace

// The target is set before the state is entered, so the state's Enter can already read it. The
// squad has no members at that point, so an Enter that asks for the centre would throw. A kind
// without an initial state leaves the machine without one.
BotSquad::BotSquad(BotController& bot, BotSquadManager& manager, SquadKind kind, const EntityOffsetPair& target)
    : bot_(&bot), world_(&WorldOfBot(bot)), manager_(&manager), kind_(kind) {
    SetTarget(target);
    if (std::unique_ptr<SquadState> initial = SquadStateMachine::MakeInitialState(kind))
        stateMachine_.ChangeState(*this, std::move(initial));
}

BotSquad::~BotSquad() = default;

MtRandom& BotSquad::Random() const noexcept { return world_->LocalRandom(); }

std::vector<std::shared_ptr<SimEntity>> BotSquad::MemberList() const {
    std::vector<std::shared_ptr<SimEntity>> list;
    list.reserve(members_.Count());
    for (const auto& [key, member] : members_) list.push_back(member);
    return list;
}

// The map is keyed by the entity's address, and the shared pointer beside it keeps the entity
// alive, so the address cannot be reused by another entity while it is a member. Adding a member
// again keeps its old place in the order.
void BotSquad::AddMember(SimEntity& entity) {
    if (!members_.Contains(&entity)) members_.Add(&entity, entity.shared_from_this());
}

bool BotSquad::RemoveMember(const SimEntity& entity) { return members_.Remove(&entity); }

void BotSquad::TickIfMembers() {
    if (MemberCount() >= 1) stateMachine_.Update(*this);
}

// The entity is stored first because both other branches build the target from it. With the
// entity's centre at (1000, 2000, 0), an offset of (512, 0, 0) gives the fixed point (1512, 2000,
// 0), which stays there when the entity moves.
void BotSquad::SetTarget(const EntityOffsetPair& pair) {
    targetEntity_ = pair.Entity;
    if (targetEntity_ == nullptr)
        target_ = CommandTarget::None;
    else if (pair.Offset == Int3Offset(0, 0, 0))
        target_ = CommandTarget::Entity(targetEntity_);
    else
        target_ = CommandTarget::Position(targetEntity_->CenterPosition() + pair.Offset);
}

// Despite its name this changes the squad: once the early tests pass, the target is replaced by
// what the filter yields for the reference unit, so a caller must read Target() again afterwards.
bool BotSquad::IsTargetValid(SimEntity& reference) {
    if (targetEntity_ == nullptr) return false;
    if (!targetEntity_->InWorld() || targetEntity_->IsDead()) return false;
    bool actable = false;
    // One member whose owner may act on the target is enough. Without members the flag stays
    // false, so an empty squad never has a valid target.
    for (const auto& [key, member] : members_)
        if (target_.IsValidFor(member->Owner())) {
            actable = true;
            break;
        }
    if (!actable) return false;
    const EntityDescriptor* descriptor = targetEntity_->Descriptor();
    if (descriptor != nullptr && descriptor->HasConfig<AiTargetExclusionConfig>()) return false;

    // Held here: the filter walks the candidates lazily.
    const std::shared_ptr<SimEntity> entity = targetEntity_;
    const std::vector<SimEntity*> candidates = {entity.get()};
    EntityOffsetPair chosen;
    for (const EntityOffsetPair& pair :
         AiTargeting::FilterCandidates(manager_->TargetingContext(), candidates, reference)) {
        chosen = pair;
        break;
    }
    // When the filter yielded nothing, the pair is still empty and this call clears the target, so
    // the next check stops at the missing entity.
    SetTarget(chosen);
    return !chosen.IsEmpty();
}

bool BotSquad::TargetIsVisible() const {
    return targetEntity_ != nullptr && targetEntity_->IsVisibleTo(&bot_->Participant());
}

Int3Position BotSquad::CenterPosition() const {
    if (members_.Empty()) throw InvalidOperationError("a squad without members has no centre");
    std::vector<Int3Position> positions;
    positions.reserve(members_.Count());
    for (const auto& [key, member] : members_) positions.push_back(member->CenterPosition());
    return Int3Position::Average(positions);
}

SimEntity& BotSquad::MemberNearestCenter() const {
    const Int3Position centre = CenterPosition();
    SimEntity* nearest = nullptr;
    int64_t best = 0;
    for (const auto& [key, member] : members_) {
        // Squared lengths sort like lengths, so no root is needed. The strict comparison below
        // keeps the earlier member on a tie: squared distances 9, 4 and 4 pick the second member.
        const int64_t distance = (member->CenterPosition() - centre).LengthSquared();
        if (nearest == nullptr || distance < best) {
            nearest = member.get();
            best = distance;
        }
    }
    // Not null here, as CenterPosition has already thrown for an empty squad.
    return *nearest;
}

TextNode BotSquad::Serialize() const {
    std::vector<TextEntry> entries;
    entries.push_back(SavedLeaf(KindKey, TypedObjectSaver::FormatValueAsText(kind_)));
    std::vector<uint32_t> ids;
    ids.reserve(members_.Count());
    for (const auto& [key, member] : members_) ids.push_back(member->ID());
    entries.push_back(SavedLeaf(MembersKey, TypedObjectSaver::FormatValueAsText(ids)));
    if (target_.Kind() != TargetKind::None && targetEntity_ != nullptr) {
        entries.push_back(SavedLeaf(TargetEntityKey, TypedObjectSaver::FormatValueAsText(targetEntity_->ID())));
        // Measured from where the entity stands now, not copied from the pair given to SetTarget.
        // A terrain target at x 1512 whose entity has since moved from 1000 to 1200 is saved with
        // an offset of 312, which leads back to the same point.
        const Int3Offset offset = target_.CenterPosition() - targetEntity_->CenterPosition();
        entries.push_back(SavedLeaf(TargetOffsetKey, TypedObjectSaver::FormatValueAsText(offset)));
    }
    return TextNode(SharedText(SavedValue), std::move(entries));
}

std::unique_ptr<BotSquad> BotSquad::Deserialize(BotController& bot, BotSquadManager& manager, const TextNode& node) {
    const SimulationWorld* world = manager.TargetingContext().World;
    if (world == nullptr) throw ArgumentNullError("manager.TargetingContext().World");

    SquadKind kind = SquadKind::Raid;
    if (const TextNode* value = ChildValue(node, KindKey)) {
        // The data tree reads enumerations as flag sets ("Air, Raid" would be
        // Guard); a squad has exactly one kind.
        if (value->Value().View().find(',') != std::string_view::npos)
            throw ContentError(fmt::format("Field '{}': '{}' is not one squad kind.", KindKey, value->Value().View()));
        kind = ParseChild<SquadKind>(*value, KindKey);
    }

    EntityOffsetPair target;
    const TextNode* entityValue = ChildValue(node, TargetEntityKey);
    const TextNode* offsetValue = ChildValue(node, TargetOffsetKey);
    if (entityValue != nullptr && offsetValue != nullptr) {
        const uint32_t id = ParseChild<uint32_t>(*entityValue, TargetEntityKey);
        const Int3Offset offset = ParseChild<Int3Offset>(*offsetValue, TargetOffsetKey);
        // An ID that finds no unit leaves the pair empty, and the squad then starts without a
        // target.
        if (SimEntity* entity = UnitWithId(*world, id)) target = {entity->shared_from_this(), offset};
    }

    std::vector<SimEntity*> members;
    if (const TextNode* value = ChildValue(node, MembersKey))
        for (uint32_t id : ParseChild<std::vector<uint32_t>>(*value, MembersKey))
            if (SimEntity* entity = UnitWithId(*world, id)) members.push_back(entity);

    auto squad = std::make_unique<BotSquad>(bot, manager, kind, target);
    // A repeated ID is dropped by AddMember: saved IDs 7, 9, 7 give the members 7 and 9, in that
    // order.
    for (SimEntity* member : members) squad->AddMember(*member);
    return squad;
}

} // namespace Veltor::Common
