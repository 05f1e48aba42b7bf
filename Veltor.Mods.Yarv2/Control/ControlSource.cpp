/*
 * Turns hits by the configured armaments into control links and undoes them again. A capture that
 * passes the checks in OnAttacking appends a weak reference to the list, obtains one flag token
 * and then calls Link on the victim's ControlledEntity. The way back runs through that component:
 * its ClearMaster queues a frame-end task that calls OnControlEnded, which removes the entry and
 * one token together. Until that task runs, a released entity still stands in the list and still
 * counts toward Capacity.
 */
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Veltor::Yarv2 {

namespace {

bool ControlledStillLives(const SimEntity& e) { return !e.Destroyed() && !e.IsDead(); }

// Once per pair of kinds for the whole process: a content mistake that
// every shot would otherwise repeat.
void LogUncontrollable(const SimEntity& controller, const SimEntity& target) {
    // Static and locked because the set is shared by all worlds and threads of the process.
    static std::mutex lock;
    static std::set<std::pair<std::string, std::string>> logged;
    std::pair<std::string, std::string> kinds(controller.DescriptorNameForMessages(),
                                              target.DescriptorNameForMessages());
    {
        // The lock covers the insert alone, so the log line is written without holding it.
        std::scoped_lock guard(lock);
        if (!logged.insert(kinds).second) return;
    }
    WriteLogLine("debug", "Control source of '" + kinds.first + "' cannot take '" + kinds.second +
                              "': it has no ControlledEntity; its hits are ignored.");
}

} // namespace

// May return fewer entities than ControlledCount, which also counts expired and destroyed entries.
std::vector<std::shared_ptr<SimEntity>> ControlSource::Controlled() const {
    std::vector<std::shared_ptr<SimEntity>> all;
    for (const std::weak_ptr<SimEntity>& weak : controlled_)
        if (std::shared_ptr<SimEntity> e = weak.lock(); e != nullptr && !e->Destroyed()) all.push_back(std::move(e));
    return all;
}

void ControlSource::Attacking(SimEntity& self, const CommandTarget& target, Common::WeaponMount& mount,
                              const Common::BarrelPose&) {
    OnAttacking(self, target, mount.MountConfig().GroupName);
}

void ControlSource::OnAttacking(SimEntity& self, const CommandTarget& target, std::string_view armament) {
    if (IsDisabled() || IsPaused()) return;
    const ControlSourceConfig& c = Config();
    if (!c.Armaments.contains(std::string(armament)) || target.Kind() != TargetKind::Entity) return;
    if (!target.IsValidFor(self.Owner())) return;
    SimEntity& victim = *target.TargetEntity();
    // Only allies are spared, so neutral owners can lose entities too; a controller without an
    // owner skips this test.
    if (self.Owner() != nullptr && self.Owner()->StanceToward(victim.Owner()) == ParticipantRelation::Ally) return;
    ControlledEntity* controllable = victim.GetOrDefault<ControlledEntity>();
    if (controllable == nullptr) {
        LogUncontrollable(self, victim);
        return;
    }
    if (controllable->IsDisabled()) return;
    // With Capacity 3 and DiscardOldest off, a fourth victim is ignored while three entries are
    // listed.
    if (c.Capacity > 0 && !c.DiscardOldest && ControlledCount() >= c.Capacity) return;

    // Let go earlier in this frame and taken again: listed once, at the end.
    OnControlEnded(self, victim);
    controlled_.push_back(victim.weak_from_this());
    tokens_.Obtain(self, c.ControllingFlag);
    // If the victim's home owner is the one capturing it, Link drops the link again at once, and
    // the entry just added goes at frame end.
    controllable->Link(victim, self);
    if (!c.ControlSounds.empty()) {
        // The draw from the shared random comes before the player lookup, so later draws do not
        // depend on whether sound is available.
        const std::string& sound = RandomElement(c.ControlSounds, self.World().SharedRandom());
        if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, sound, self.CenterPosition());
    }
    // With Capacity 1 and A listed, capturing B makes the count 2, so A at the front is reverted;
    // the list shrinks to B at frame end.
    if (c.Capacity >= 1 && c.DiscardOldest && ControlledCount() > c.Capacity) {
        const std::shared_ptr<SimEntity> oldest = controlled_.front().lock();
        if (oldest != nullptr && !oldest->Destroyed())
            if (ControlledEntity* old = oldest->GetOrDefault<ControlledEntity>()) old->Revert(*oldest);
    }
}

void ControlSource::OnControlEnded(SimEntity& self, const SimEntity& controlled) {
    auto at = std::find_if(controlled_.begin(), controlled_.end(),
                           [&](const std::weak_ptr<SimEntity>& weak) { return weak.lock().get() == &controlled; });
    // An unlisted entity must not cost a token: ends queued before ReleaseAll arrive here after
    // the list was emptied.
    if (at == controlled_.end()) return;
    controlled_.erase(at);
    tokens_.GiveBackTop(self);
}

void ControlSource::ReleaseAll(SimEntity& self) {
    // Reverting queues the ends of control, which then find an empty list.
    std::vector<std::weak_ptr<SimEntity>> listed = std::move(controlled_);
    controlled_.clear();
    for (const std::weak_ptr<SimEntity>& weak : listed) {
        const std::shared_ptr<SimEntity> e = weak.lock();
        // A dead entity keeps its owner; its own OnKilled drops the link.
        if (e == nullptr || !ControlledStillLives(*e)) continue;
        if (ControlledEntity* controllable = e->GetOrDefault<ControlledEntity>()) controllable->Revert(*e);
    }
    tokens_.GiveBackAll(self);
}

int32_t ControlSource::ControlSyncValue() const {
    // The fold depends on order: 2 tokens and IDs 5, 7 give 2, then 67, then 2084, while 7, 5 give
    // 2144.
    int32_t value = static_cast<int32_t>(tokens_.Size());
    for (const std::shared_ptr<SimEntity>& e : Controlled()) value = value * 31 + static_cast<int32_t>(e->ID());
    return value;
}

const TypeInfo& ControlSource::StaticType() {
    // The interfaces repeat the class's base list by hand, so the two have to change together.
    static const TypeInfo& info = TypeInfo::Describe<ControlSource>("ControlSource")
                                      .Base<Common::TwoConditionComponent>()
                                      .Interface<Common::AttackNotice>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("ControlSyncValue", &ControlSource::ControlSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
