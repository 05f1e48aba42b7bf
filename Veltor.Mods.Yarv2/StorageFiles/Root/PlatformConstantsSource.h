#pragma once

// Where a storage root takes the platform's descriptor constants from: the
// running system's row of the table unless Open is handed another source.
// A source without constants puts the root in path mode, the way a
// platform without a row would; that is how path mode is reached at all,
// since every supported platform has a row.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"

namespace Veltor::Yarv2 {

class PlatformConstantsSource {
public:
    virtual ~PlatformConstantsSource() = default;

    // False, with the all-zero value, when the platform has no constants.
    virtual bool Load(PlatformConstants& constants) const;
    // Whether a root may work in path mode when Load answers false. The
    // path helpers open and compare handles with the running system's own
    // constants, so path mode works only where those load.
    virtual bool AdmitsPathMode() const;

    // The running system's row.
    static const PlatformConstantsSource& Current();
};

} // namespace Veltor::Yarv2
