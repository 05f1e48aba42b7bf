#pragma once

// See DeveloperOptionsConfig.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptionsConfig.h"

namespace Veltor::Common {

class DeveloperOptions final : public Object {
public:
    explicit DeveloperOptions(bool enabled, bool unlimitedSupply = false) noexcept
        : enabled_(enabled), unlimitedSupply_(unlimitedSupply) {}

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    // The switch as set; it counts only while Enabled (see SupplyUnlimited).
    bool UnlimitedSupply() const noexcept { return unlimitedSupply_; }
    void SetUnlimitedSupply(bool value) noexcept { unlimitedSupply_ = value; }
    bool SupplyUnlimited() const noexcept { return enabled_ && unlimitedSupply_; }
    // The charge switches, set as they are; each counts only while Enabled.
    bool FastCharge() const noexcept { return fastCharge_; }
    void SetFastCharge(bool value) noexcept { fastCharge_ = value; }
    bool IgnorePrerequisites() const noexcept { return ignorePrerequisites_; }
    void SetIgnorePrerequisites(bool value) noexcept { ignorePrerequisites_ = value; }
    // Selected entities show the line through their current targets; only
    // while Enabled.
    bool TargetLines() const noexcept { return targetLines_; }
    void SetTargetLines(bool value) noexcept { targetLines_ = value; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool enabled_;
    bool unlimitedSupply_;
    bool fastCharge_ = false;
    bool ignorePrerequisites_ = false;
    bool targetLines_ = false;
};

} // namespace Veltor::Common
