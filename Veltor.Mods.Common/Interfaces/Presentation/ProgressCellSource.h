#pragma once

// A component whose work advances over a set of cells (a structure built
// piece by piece): the cells it covers and how far it has come, as a current
// count out of a maximum. Bodies that show the progress listen to it.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ProgressCellSource {
public:
    virtual ~ProgressCellSource() = default;
    virtual std::vector<PackedCell> ProgressCells() const = 0;
    virtual int32_t MaximumCount() const = 0;
    virtual int32_t CurrentCount() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProgressCellSource>("ProgressCellSource");
        return info;
    }
};

// Told by the entity's progress source.
class ProgressListener {
public:
    virtual ~ProgressListener() = default;
    // The current count changed.
    virtual void ProgressChanged(SimEntity& entity) = 0;
    // The cells changed (or the neighbours should look again).
    virtual void ProgressCellsChanged(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProgressListener>("ProgressListener");
        return info;
    }
};

} // namespace Veltor::Common
