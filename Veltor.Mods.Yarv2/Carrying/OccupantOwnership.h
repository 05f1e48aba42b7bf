#pragma once

// A carrier (typically a neutral building) that changes hands with its
// occupants: when a passenger of another, non-allied owner enters while it
// belongs to its home owner, it switches to the passenger's owner; when the
// last passenger leaves, it goes back to the home owner. Each switch plays
// the configured sounds at the entity and a notice to the passenger's
// owner. An owner change made by anything else becomes the new home owner;
// one made in the frame of an own switch does not.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Carrying/CarryingNotices.h"
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnershipConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class CarrierHold;

class OccupantOwnership final : public Object,
                                public CarrierLoadedNotice,
                                public CarrierUnloadedNotice,
                                public OwnerChangedListener {
public:
    static constexpr std::string_view NotificationChannel = "Speech";

    // NullReferenceError when the entity has no carrier hold.
    OccupantOwnership(SimEntity& entity, const OccupantOwnershipConfig& config);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    ParticipantObject* HomeOwner() const noexcept { return homeOwner_; }
    bool Changing() const noexcept { return changing_; }

    void OnPassengerEntered(SimEntity& entity, SimEntity& passenger) override;
    void OnPassengerLeft(SimEntity& entity, SimEntity& passenger) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

private:
    void PlaySounds(SimEntity& entity, const std::vector<std::string>& sounds) const;
    static void Notify(SimEntity& entity, const ParticipantObject* owner, const std::string& notification);
    void EndChangeAtFrameEnd(SimEntity& entity);

    const OccupantOwnershipConfig* config_;
    CarrierHold* hold_;
    ParticipantObject* homeOwner_;
    bool changing_ = false;
};

} // namespace Veltor::Yarv2
