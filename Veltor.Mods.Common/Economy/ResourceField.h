#pragma once

// The resources on the map's cells as their drawing, the editor's brushes
// and tooltips see them: the played world's ResourceFieldLayer and the map
// editor's EditorResourceField both offer it, so a resource renderer draws
// either. Changes are reported cell by cell through CellChanged.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/ResourceCellContent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ResourceField {
public:
    // The kind name is empty when the cell was emptied.
    using CellChangedHandler = std::function<void(PackedCell cell, const std::string& kindName)>;

    virtual ~ResourceField() = default;

    virtual EventHandlerId AddCellChanged(CellChangedHandler handler) = 0;
    virtual bool RemoveCellChanged(EventHandlerId id) = 0;

    // The empty content outside the field.
    virtual ResourceCellContent GetResource(PackedCell cell) const = 0;
    // 0 for an unknown kind.
    virtual int32_t GetDensityLimit(std::string_view kindName) const = 0;
    virtual bool IsCellVisible(PackedCell cell) const = 0;
    virtual bool IsEmpty() const = 0;
    // The terrain type a known kind's cells take on.
    virtual bool TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const = 0;

    virtual bool CanAddResource(std::string_view kindName, PackedCell cell, int32_t amount) const = 0;
    // The amounts actually added and taken.
    virtual int32_t AddResource(std::string_view kindName, PackedCell cell, int32_t amount) = 0;
    virtual int32_t RemoveResource(std::string_view kindName, PackedCell cell, int32_t amount) = 0;
    virtual void ClearResources(PackedCell cell) = 0;

    // False for a field that does nothing in this world (the editor's
    // outside the map editor).
    virtual bool IsActive() const { return true; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceField>("ResourceField");
        return info;
    }
};

} // namespace Veltor::Common
