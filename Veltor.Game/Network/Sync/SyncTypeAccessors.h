#pragma once

// How the sync report reads the synced members of one class as text: one
// accessor per member marked Synced in the class's type description (the
// synced fields first, then the synced getters, as the hash takes them),
// built once per class so that a report does not walk descriptions every
// frame.

#include "Veltor.Game/Network/Sync/SyncValueList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class Object;
class TypeInfo;

struct SyncTypeAccessors {
    using Accessor = std::function<SyncValueList::Text(const Object&)>;

    static constexpr const char* TrueWord = "True";
    static constexpr const char* FalseWord = "False";

    std::vector<Accessor> Accessors;
    // Shared with every SyncMemberValues taken through these accessors.
    std::shared_ptr<const std::vector<std::string>> Names;

    // A bool member gives TrueWord or FalseWord, an empty optional gives no
    // text, any other member its text form as saved in data-tree text.
    // InvalidOperationError, naming the class and the property, for a synced
    // getter whose type cannot be held as a value.
    static SyncTypeAccessors Build(const TypeInfo& type);
};

} // namespace Veltor
