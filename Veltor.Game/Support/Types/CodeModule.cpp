/*
 * Files classes under dotted names derived from their C++ names, and looks them up again by those
 * names. NamespaceOf takes the namespace from the demangled type name and QualifiedName joins it
 * to the described name, which may differ from the C++ one. Add takes both strings ready-made and
 * only stores them. The namespace cache is shared by the whole process, while the class lists
 * belong to each module.
 */
#include "Veltor.Game/Support/Types/CodeModule.h"

#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Veltor {

const TypeInfo* CodeModule::FindQualified(std::string_view qualifiedName) const noexcept {
    const TypeInfo* const* found = byQualifiedName_.Find(qualifiedName);
    return found == nullptr ? nullptr : *found;
}

namespace {

std::string NamespaceOfCppName(const char* mangledName) {
    std::string full = Detail::QualifiedDemangledName(mangledName);
    // The qualifiers end at the last "::" outside template arguments.
    std::size_t end = std::string::npos;
    int depth = 0;
    // Stopping one short of the end keeps full[i + 1] in range, and an empty name skips the loop.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':')
            end = i;
    }
    if (end == std::string::npos) return {};
    std::string result;
    std::size_t start = 0;
    // For "Veltor::Tesk::HarvesterConfig" end is 12: the parts are 0 to 6 and 8 to 12, then start
    // becomes 14 and the result is "Veltor.Tesk".
    while (start < end) {
        std::size_t next = full.find("::", start);
        if (next == std::string::npos || next > end) next = end;
        std::string_view part(full.data() + start, next - start);
        if (part != "(anonymous namespace)") {
            if (!result.empty()) result.push_back('.');
            result += part;
        }
        start = next + 2;
    }
    return result;
}

} // namespace

std::string CodeModule::NamespaceOf(const TypeInfo& type) {
    // Demangling is the costly part of registering a class, and a class's
    // namespace never changes: each is worked out once in the process.
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::string> known;
    // Held through the return, so the string is copied out before another thread can touch the
    // map.
    std::lock_guard guard(lock);
    auto found = known.find(type.CppType());
    if (found == known.end()) found = known.emplace(type.CppType(), NamespaceOfCppName(type.CppType().name())).first;
    return found->second;
}

std::string CodeModule::QualifiedName(std::string_view typeNamespace, std::string_view name) {
    if (typeNamespace.empty()) return std::string(name);
    std::string qualified(typeNamespace);
    qualified.push_back('.');
    qualified += name;
    return qualified;
}

std::string CodeModule::QualifiedName(const TypeInfo& type) { return QualifiedName(NamespaceOf(type), type.Name()); }

void CodeModule::Add(const TypeInfo& type, std::string typeNamespace, std::string qualifiedName) {
    types_.push_back(&type);
    // The search must come before the move, which gives the string away; a linear scan keeps the
    // namespaces in first-seen order.
    if (std::find(namespaces_.begin(), namespaces_.end(), typeNamespace) == namespaces_.end())
        namespaces_.push_back(std::move(typeNamespace));
    byQualifiedName_.Add(std::move(qualifiedName), &type);
}

} // namespace Veltor
