#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

void GiveBackIfHeld(SimEntity& entity, int32_t token) {
    if (entity.HasFlagToken(token)) entity.RevokeFlag(token);
}

} // namespace

std::unique_ptr<Object> ExternalFlagGranterConfig::Create(EntityInitContext&) const {
    return std::make_unique<ExternalFlagGranter>(this);
}

const TypeInfo& ExternalFlagGranterConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExternalFlagGranterConfig>("ExternalFlagGranterConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &ExternalFlagGranterConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("PerSourceCap", &ExternalFlagGranterConfig::PerSourceCap)
                                      .Field("TotalCap", &ExternalFlagGranterConfig::TotalCap)
                                      .Creatable();
    return info;
}

ExternalFlagGranter::ExternalFlagGranter(const ExternalFlagGranterConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A flag granter needs its configuration.");
}

int32_t ExternalFlagGranter::PermanentGrantCount() const noexcept {
    int32_t total = 0;
    for (const auto& entry : permanentGrants_) total += static_cast<int32_t>(entry.second.size());
    return total;
}

bool ExternalFlagGranter::CanGrantFrom(const void* source) const {
    if (source == nullptr) return false;
    if (config_->PerSourceCap >= 1) {
        const std::vector<int32_t>* own = permanentGrants_.Find(source);
        if (own != nullptr && static_cast<int64_t>(own->size()) >= config_->PerSourceCap) return false;
    }
    if (config_->TotalCap < 1) return true;
    return PermanentGrantCount() < config_->TotalCap;
}

void ExternalFlagGranter::DropTimedGrant(SimEntity& entity, std::size_t index) {
    const int32_t token = timedGrants_[index].Token;
    timedGrants_.erase(timedGrants_.begin() + static_cast<std::ptrdiff_t>(index));
    GiveBackIfHeld(entity, token);
}

int32_t ExternalFlagGranter::Grant(SimEntity& entity, const void* source, int32_t duration, int32_t initialRemaining) {
    // A granter of no flag would hand out no token; that is a refusal too.
    if (config_->FlagName.empty() || !CanGrantFrom(source)) return NoFlagToken;
    const int32_t token = entity.GrantFlag(config_->FlagName);

    if (duration < 1) {
        std::vector<int32_t>* own = permanentGrants_.Find(source);
        if (own == nullptr) own = &permanentGrants_.Add(source, {});
        own->push_back(token);
        return token;
    }

    if (config_->PerSourceCap >= 1) {
        const std::vector<int32_t>* permanent = permanentGrants_.Find(source);
        int64_t count = permanent == nullptr ? 0 : static_cast<int64_t>(permanent->size());
        count += std::count_if(timedGrants_.begin(), timedGrants_.end(),
                               [source](const TimedFlagGrant& g) { return g.Source == source; });
        if (count >= config_->PerSourceCap) {
            auto first = std::find_if(timedGrants_.begin(), timedGrants_.end(),
                                      [source](const TimedFlagGrant& g) { return g.Source == source; });
            if (first != timedGrants_.end())
                DropTimedGrant(entity, static_cast<std::size_t>(first - timedGrants_.begin()));
        }
    }

    const int32_t remaining = initialRemaining >= 1 && initialRemaining <= duration ? initialRemaining : duration;

    if (config_->TotalCap >= 1 && !timedGrants_.empty() &&
        static_cast<int64_t>(PermanentGrantCount()) + static_cast<int64_t>(timedGrants_.size()) >= config_->TotalCap)
        DropTimedGrant(entity, 0);

    const TimedFlagGrant grant{entity.World().FrameNumber() + remaining, token, source};
    // The list is in expiry order, so the first grant expiring at the same
    // tick or later is found by halving.
    auto later = std::lower_bound(timedGrants_.begin(), timedGrants_.end(), grant.ExpiryTick,
                                  [](const TimedFlagGrant& g, int32_t expiry) { return g.ExpiryTick < expiry; });
    if (later != timedGrants_.end()) {
        timedGrants_.insert(later, grant);
    } else {
        timedGrants_.push_back(grant);
        lastAppendedDuration_ = duration;
        lastAppendedExpiry_ = grant.ExpiryTick;
    }
    return token;
}

bool ExternalFlagGranter::Revoke(SimEntity& entity, const void* source, int32_t token) {
    if (source == nullptr) return false;
    if (std::vector<int32_t>* own = permanentGrants_.Find(source)) {
        auto it = std::find(own->begin(), own->end(), token);
        if (it == own->end()) return false;
        own->erase(it);
    } else {
        auto it = std::find_if(timedGrants_.begin(), timedGrants_.end(),
                               [token](const TimedFlagGrant& g) { return g.Token == token; });
        if (it == timedGrants_.end() || it->Source != source) return false;
        timedGrants_.erase(it);
    }
    GiveBackIfHeld(entity, token);
    return true;
}

void ExternalFlagGranter::Tick(SimEntity& entity) {
    if (timedGrants_.empty()) return;
    const int32_t now = entity.World().FrameNumber();
    std::size_t ended = 0;
    while (ended < timedGrants_.size() && timedGrants_[ended].ExpiryTick < now) {
        GiveBackIfHeld(entity, timedGrants_[ended].Token);
        ++ended;
    }
    timedGrants_.erase(timedGrants_.begin(), timedGrants_.begin() + static_cast<std::ptrdiff_t>(ended));
    if (timedGrants_.empty()) {
        // Only reached when this tick ended grants: an empty list returned above.
        for (TimedFlagListener* listener : listeners_) listener->OnTimedFlagProgress(0, 0);
        return;
    }
    for (TimedFlagListener* listener : listeners_)
        listener->OnTimedFlagProgress(lastAppendedDuration_, lastAppendedExpiry_ - now);
}

bool ExternalFlagGranter::MatchesListener(const TimedFlagListener& listener) const {
    return listener.FlagName() == config_->FlagName;
}

void ExternalFlagGranter::Created(SimEntity& entity) {
    listeners_.clear();
    for (TimedFlagListener& listener : entity.All<TimedFlagListener>())
        if (MatchesListener(listener)) listeners_.push_back(&listener);
}

void ExternalFlagGranter::RelayToWorldListeners(SimEntity& entity, int32_t first, int32_t second) {
    for (const auto& pair : entity.World().Components().All<EntityValuePairListener>())
        if (!pair.Component->OnlyRelays()) pair.Component->EntityValuePair(entity, first, second);
}

const TypeInfo& ExternalFlagGranter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExternalFlagGranter>("ExternalFlagGranter")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<EntityValuePairListener>();
    return info;
}

} // namespace Veltor::Common
