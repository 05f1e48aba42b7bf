#pragma once

// A component that the attack-move input mode may send on a move that
// fights on the way: whether it takes orders now, whether it may be sent
// into terrain its owner has not explored, and the cursors the mode shows
// for it (plain or with the force-move modifier, each with a blocked form).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class ScanMoveSubject {
public:
    virtual ~ScanMoveSubject() = default;
    virtual bool IsSubjectEnabled() const = 0;
    virtual bool AllowsUnexploredTarget() const = 0;
    virtual const std::string& CursorFor(bool modified, bool blocked) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScanMoveSubject>("ScanMoveSubject");
        return info;
    }
};

} // namespace Veltor::Common
