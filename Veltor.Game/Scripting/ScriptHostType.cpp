/*
 * Keeps one table of script types keyed by C++ type, filled by Add and read by Find under the same
 * mutex. Find's pointers stay usable after the lock is dropped, as entries are neither replaced
 * nor erased.
 */
#include "Veltor.Game/Scripting/ScriptHostType.h"

#include "Veltor.Game/Scripting/HostObject.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>

namespace Veltor {
namespace {

struct ScriptHostTypeTable {
    std::mutex Lock;
    // Node-based, so the types' addresses stay put as the table grows.
    std::map<std::type_index, std::unique_ptr<ScriptHostType>> Types;
};

ScriptHostTypeTable& TheTable() {
    static ScriptHostTypeTable table;
    return table;
}

} // namespace

// The registered type goes before the boxed one; without it the box answers, with void when empty.
std::type_index HostObject::CppType() const { return Type != nullptr ? Type->CppType : std::type_index(Value.type()); }

void ScriptHostTypes::Add(ScriptHostType type) {
    ScriptHostTypeTable& t = TheTable();
    std::lock_guard lock(t.Lock);
    // Copied out first, because the emplace below moves from type.
    auto key = type.CppType;
    if (t.Types.contains(key))
        throw InvalidOperationError(fmt::format("The script type '{}' is already known.", type.Name));
    t.Types.emplace(key, std::make_unique<ScriptHostType>(std::move(type)));
}

const ScriptHostType* ScriptHostTypes::Find(std::type_index type) {
    ScriptHostTypeTable& t = TheTable();
    std::lock_guard lock(t.Lock);
    auto it = t.Types.find(type);
    return it == t.Types.end() ? nullptr : it->second.get();
}

} // namespace Veltor
