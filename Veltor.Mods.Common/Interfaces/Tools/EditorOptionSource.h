#pragma once

// Implemented by the configurations that keep editor-side state for every
// entity of their kind placed in the map editor (an area source that the
// editor shows, say): the placed entity's record asks each one for its
// object when the record is filed and hands it back when the record leaves.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <any>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class PlacedEntityRecord;

class EditorOptionSource {
public:
    virtual ~EditorOptionSource() = default;
    virtual std::any CreateEditorOption(const PlacedEntityRecord& record, SimulationWorld& world) const = 0;
    virtual void ReleaseEditorOption(const PlacedEntityRecord& record, SimulationWorld& world,
                                     const std::any& option) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EditorOptionSource>("EditorOptionSource");
        return info;
    }
};

} // namespace Veltor::Common
