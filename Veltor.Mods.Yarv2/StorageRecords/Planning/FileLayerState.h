#pragma once

// What the file layer knows of a store's entries when a commit is planned:
// each entry's state, and the result each failed entry recorded.

#include "Veltor.Mods.Yarv2/StorageRecords/Planning/EntryStateRegistry.h"
#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <map>

namespace Veltor::Yarv2 {

class FileLayerState {
public:
    virtual ~FileLayerState() = default;

    virtual const EntryStateRegistry& Registry() const = 0;
    virtual const std::map<ItemKind, StorageResult>& RecordedResults() const = 0;

protected:
    FileLayerState() = default;
    FileLayerState(const FileLayerState&) = default;
    FileLayerState& operator=(const FileLayerState&) = default;
};

} // namespace Veltor::Yarv2
