#pragma once

// What a value brush picks its entry from (a tile set's terrain templates,
// say): entries by name, in order, each known by a 16-bit value.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class EditorBrushEntry {
public:
    virtual ~EditorBrushEntry() = default;
    virtual uint16_t BrushValue() const = 0;
};

class EditorBrushTable {
public:
    using Entries = OrderedMap<std::string, std::shared_ptr<const EditorBrushEntry>>;
    using Entry = Entries::Entry;

    virtual ~EditorBrushTable() = default;
    virtual const Entries& BrushEntries() const = 0;
};

} // namespace Veltor::Common
