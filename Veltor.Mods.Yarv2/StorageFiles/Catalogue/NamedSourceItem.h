#pragma once

// A source item that comes with the name of the file it was offered as.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/SourceItem.h"

#include <string>

namespace Veltor::Yarv2 {

class NamedSourceItem : public SourceItem {
public:
    virtual const std::string& Name() const = 0;
};

} // namespace Veltor::Yarv2
