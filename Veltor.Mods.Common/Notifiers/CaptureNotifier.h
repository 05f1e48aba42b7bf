#pragma once

// Tells the new and the old owner that the entity was captured (see
// CaptureNotifierConfig); a side that is missing is told nothing.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Notifiers/CaptureNotifierConfig.h"

namespace Veltor::Common {

class CaptureNotifier final : public Object, public CaptureListener {
public:
    // The configuration must outlive the component.
    explicit CaptureNotifier(const CaptureNotifierConfig& config) : config_(&config) {}

    const CaptureNotifierConfig& Config() const noexcept { return *config_; }

    void OnCaptured(SimEntity& entity, SimEntity& capturer, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                    const std::set<std::string>& claimTags) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CaptureNotifierConfig* config_;
};

} // namespace Veltor::Common
