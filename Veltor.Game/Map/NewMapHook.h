#pragma once

// Map rules that prepare a map the editor has just made (before it is
// shown or saved) implement this: the new map dialog calls it once with the
// blank map, its bounds and participants already set.

namespace Veltor {

class GridMap;

class NewMapHook {
public:
    virtual ~NewMapHook() = default;
    virtual void InitializeNewMap(GridMap& map) const = 0;
};

} // namespace Veltor
