#pragma once

// The process-wide yes/no of the compact user-interface layout: the layout
// code installs the switch that answers it, and anything that must stay off
// the small screens asks InUse. Without an installed switch the full layout
// is in use. Any thread may ask; the switch must outlive its installation.

namespace Veltor::Common {

class CompactLayoutSwitch {
public:
    virtual ~CompactLayoutSwitch() = default;
    virtual bool CompactLayoutInUse() const = 0;

    // False without an installed switch.
    static bool InUse();
    // Replaces the installed switch; null removes it.
    static void Install(const CompactLayoutSwitch* layoutSwitch) noexcept;

protected:
    CompactLayoutSwitch() = default;
    CompactLayoutSwitch(const CompactLayoutSwitch&) = default;
    CompactLayoutSwitch& operator=(const CompactLayoutSwitch&) = default;
};

} // namespace Veltor::Common
