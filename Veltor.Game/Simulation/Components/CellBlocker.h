#pragma once

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class SimEntity;

// A component that may keep other entities out of a cell.
class CellBlocker {
public:
    virtual ~CellBlocker() = default;
    virtual bool BlocksCell(const SimEntity& entity, PackedCell cell) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellBlocker>("CellBlocker");
        return info;
    }
};

// Marks the configurations whose components are cell blockers: a world whose
// rules hold none skips every blocker test.
class CellBlockerConfig {
public:
    virtual ~CellBlockerConfig() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellBlockerConfig>("CellBlockerConfig");
        return info;
    }
};

} // namespace Veltor
