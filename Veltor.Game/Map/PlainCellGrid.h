#pragma once

// A per-cell array without notification and without cell addressing: what
// CellGridBase offers (entry count, index arithmetic, get and set by index
// and by MapCoord, containment, search and fill), for tables that only the
// code owning them changes.

#include "Veltor.Game/Map/CellGridBase.h"

namespace Veltor {

template <class T>
class PlainCellGrid final : public CellGridBase<T> {
public:
    using CellGridBase<T>::CellGridBase;
};

} // namespace Veltor
