/*
 * Finishes, stores and queries the run-time descriptions that TypeInfoBuilder assembles. The
 * builder first calls TypeInfo::Finish, which flattens base classes and interfaces into one list
 * and sets the members' back pointers, then Adopt, which keeps the description for the rest of the
 * process. Lookups afterwards just read that data: Is scans the flat list, while the searches by
 * name walk the base chain. Invoke, Create and CreateFromNode check a count or a null function
 * pointer, then call through type-erased pointers the builder stored. The Throw helpers word the
 * errors, naming C++ types through DemangledName.
 */
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace Veltor {

namespace Detail {

std::string QualifiedDemangledName(const char* mangledName) {
    int status = 0;
    // With a null buffer the function allocates its result with malloc, hence std::free below,
    // once the text has been copied. On failure the mangled name is used instead.
    char* raw = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string full = status == 0 && raw != nullptr ? raw : mangledName;
    std::free(raw);
    return full;
}

std::string DemangledName(const std::type_info& type) {
    std::string full = QualifiedDemangledName(type.name());
    // Drop namespace and class qualifiers: "Veltor::WorldLength" -> "WorldLength",
    // "(anonymous namespace)::Extent" -> "Extent".
    auto isIdentifier = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::string result;
    result.reserve(full.size());
    // Each "::" removes the qualifier already copied to the result, so template arguments are
    // shortened too: "std::vector<Veltor::Item>" drops "std", later drops back to the '<', and
    // ends as "vector<Item>".
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // A qualifier ending in ')' contains a space, where the identifier loop below would
            // stop, so it is cut back to its opening parenthesis as a whole.
            if (!result.empty() && result.back() == ')') {
                std::size_t open = result.rfind('(');
                result.resize(open == std::string::npos ? 0 : open);
            }
            while (!result.empty() && isIdentifier(result.back())) result.pop_back();
            ++i;
            continue;
        }
        result.push_back(full[i]);
    }
    return result;
}

std::string_view BuiltinName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Bool: return "Boolean";
    case ValueKind::Int8: return "SByte";
    case ValueKind::UInt8: return "Byte";
    case ValueKind::Int16: return "Int16";
    case ValueKind::UInt16: return "UInt16";
    case ValueKind::Int32: return "Int32";
    case ValueKind::UInt32: return "UInt32";
    case ValueKind::Int64: return "Int64";
    case ValueKind::UInt64: return "UInt64";
    case ValueKind::Float: return "Single";
    case ValueKind::Double: return "Double";
    case ValueKind::String: return "String";
    default: return "Value";
    }
}

const TypeInfo& Adopt(std::unique_ptr<TypeInfo> info) {
    // Never destroyed: descriptions outlive every static that may use them.
    static auto* all = new std::vector<std::unique_ptr<TypeInfo>>();
    // Function-local statics of different classes may be initialised on several threads at once,
    // and all of them append to this one list.
    static std::mutex lock;
    std::lock_guard guard(lock);
    all->push_back(std::move(info));
    // The reference is to the heap object, not to the vector's slot, so it stays valid when the
    // vector grows.
    return *all->back();
}

} // namespace Detail

// The match is exact, with no conversion: asking for a 64-bit integer on a 32-bit field throws.
// Get relies on this before its static_cast from void*.
void FieldInfo::CheckType(const std::type_info& type) const {
    if (std::type_index(type) != valueType_->CppType)
        throw InvalidCastError(fmt::format("field '{}' of '{}' holds {}, not {}", name_, declaringType_->Name(),
                                           valueType_->Name, Detail::DemangledName(type)));
}

void PropertyInfo::ThrowReadOnly() const {
    throw InvalidOperationError(fmt::format("property '{}' of '{}' is read-only", name_, declaringType_->Name()));
}

std::unique_ptr<Object> ConstructorInfo::Invoke(std::span<const std::any* const> values) const {
    // The stored thunk indexes the values without a bounds check, so the count has to be verified
    // first.
    if (values.size() != names_.size())
        throw ArgumentError(fmt::format("The creation constructor of '{}' takes {} values, not {}.",
                                        declaringType_->Name(), names_.size(), values.size()),
                            "values");
    return invoke_(*this, values);
}

void ConstructorArgument::ThrowNull(const ConstructorInfo& constructor, std::size_t index) {
    throw ArgumentNullError(constructor.ParameterNames()[index],
                            fmt::format("Parameter '{}' of the creation constructor of '{}' must not be null.",
                                        constructor.ParameterNames()[index], constructor.DeclaringType().Name()));
}

// An empty box reports its held type as void, so the message then ends in "not a void".
void ConstructorArgument::ThrowWrongType(const ConstructorInfo& constructor, std::size_t index,
                                         const std::type_info& wanted, const std::type_info& held) {
    throw InvalidCastError(fmt::format("Parameter '{}' of the creation constructor of '{}' takes a {}, not a {}.",
                                       constructor.ParameterNames()[index], constructor.DeclaringType().Name(),
                                       Detail::DemangledName(wanted), Detail::DemangledName(held)));
}

// Defaults are not filled in here; the caller passes a box for optional parameters too. A
// parameter taken by non-const reference binds to the value inside its box, so the caller finds
// the result there after the call.
std::any MethodInfo::Invoke(Object& target, std::span<std::any> arguments) const {
    if (arguments.size() != parameters_.size())
        throw ArgumentError(fmt::format("The method '{}' of '{}' takes {} arguments, not {}.", name_,
                                        declaringType_->Name(), parameters_.size(), arguments.size()),
                            "arguments");
    return invoke_(*this, target, arguments);
}

// The index is zero-based, so the first argument is reported as "Argument 0".
void Detail::ThrowWrongArgument(const std::string& method, const TypeInfo& type, std::size_t index,
                                const std::type_info& wanted, const std::type_info& held) {
    throw InvalidCastError(fmt::format("Argument {} of the method '{}' of '{}' must be a {}, not a {}.", index, method,
                                       type.Name(), DemangledName(wanted), DemangledName(held)));
}

void Detail::ThrowNotImplementing(const std::string& method, const TypeInfo& interfaceType,
                                  const TypeInfo& targetType) {
    throw InvalidCastError(fmt::format("The method '{}' of '{}' was called on a '{}', which does not implement it.",
                                       method, interfaceType.Name(), targetType.Name()));
}

std::vector<const ConstructorInfo*> TypeInfo::Constructors() const {
    std::vector<const ConstructorInfo*> all;
    if (const ConstructorInfo* c = CreationConstructor()) all.push_back(c);
    for (const auto& c : publicConstructors_) all.push_back(c.get());
    return all;
}

const ConstructorInfo* TypeInfo::FindConstructor(std::span<const std::type_index> argumentTypes) const {
    // A reference parameter is recorded as a pointer: a function taking (const World&, int)
    // matches {World*, int}. Lengths are compared as well, so an empty list finds just a
    // constructor without parameters. With equal lists the creation constructor wins, being first.
    for (const ConstructorInfo* c : Constructors())
        if (std::equal(c->types_.begin(), c->types_.end(), argumentTypes.begin(), argumentTypes.end())) return c;
    return nullptr;
}

void TypeInfo::Finish(std::vector<TypeAncestor>& ownInterfaces) {
    ancestors_.clear();
    if (base_ != nullptr) {
        // An upcast from Object to a class is valid for any object derived from it.
        ancestors_.push_back({base_, base_->upcastSelf_});
        // The base was finished before this type could refer to it, so its own list is already
        // flat and one level of copying is enough.
        for (const TypeAncestor& a : base_->BaseClasses()) ancestors_.push_back(a);
    }
    // Marks where the interfaces begin, so it must be taken before any is added. If C derives from
    // B, B from A, and C implements IX, the list is {B, A, IX} and the count is 2.
    baseCount_ = ancestors_.size();

    auto addInterface = [&](const TypeAncestor& a) {
        // Recomputed on each call because push_back may reallocate the vector and invalidate
        // earlier iterators.
        auto first = ancestors_.begin() + static_cast<std::ptrdiff_t>(baseCount_);
        if (std::none_of(first, ancestors_.end(), [&](const TypeAncestor& x) { return x.Type == a.Type; }))
            ancestors_.push_back(a);
    };
    // Own interfaces go first, so one that a base also declares keeps this class's upcast and the
    // inherited duplicate is skipped.
    for (const TypeAncestor& a : ownInterfaces) addInterface(a);
    if (base_ != nullptr)
        for (const TypeAncestor& a : base_->Interfaces()) addInterface(a);
    ownInterfaces.clear();
    // The back pointers can be set now because the TypeInfo already sits on the heap; handing its
    // unique_ptr to Adopt does not change its address.
    for (FieldInfo& f : fields_) f.declaringType_ = this;
    for (PropertyInfo& p : properties_) p.declaringType_ = this;
    for (StaticLoaderInfo& l : loaders_) l.declaringType_ = this;
    constructor_.declaringType_ = this;
    for (MethodInfo& m : methods_) m.declaringType_ = this;
    for (auto& c : publicConstructors_) c->declaringType_ = this;
}

bool TypeInfo::Is(const TypeInfo& other) const noexcept {
    // Types are compared by the address of their description, so StaticType must return the same
    // object on every call.
    if (&other == this) return true;
    for (const TypeAncestor& a : ancestors_)
        if (a.Type == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> result;
    // Names are not deduplicated: a field name used in both a class and its base appears twice,
    // the derived one first.
    for (const TypeInfo& t : BaseChain())
        for (const FieldInfo& f : t.Fields()) result.push_back(&f);
    return result;
}

std::vector<const PropertyInfo*> TypeInfo::AllProperties() const {
    std::vector<const PropertyInfo*> result;
    for (const TypeInfo& t : BaseChain())
        for (const PropertyInfo& p : t.Properties()) result.push_back(&p);
    return result;
}

namespace {

// The first member of that name in the type or one of its bases, nearest
// first; `members` picks the list of one type.
template <class Member, class Members>
const Member* FindInBaseChain(const TypeInfo& type, std::string_view name, Members members) noexcept {
    // Interfaces are not part of this chain, so a member described just on an interface is not
    // found through an implementing class.
    for (const TypeInfo& t : type.BaseChain())
        for (const Member& m : members(t))
            if (m.Name() == name) return &m;
    return nullptr;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const noexcept {
    // The lambda returns a temporary span, but the member found lives in the description's own
    // vector, so the pointer outlasts the search.
    return FindInBaseChain<FieldInfo>(*this, name, [](const TypeInfo& t) { return t.Fields(); });
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const noexcept {
    return FindInBaseChain<PropertyInfo>(*this, name, [](const TypeInfo& t) { return t.Properties(); });
}

const StaticLoaderInfo* TypeInfo::FindLoader(std::string_view name) const noexcept {
    return FindInBaseChain<StaticLoaderInfo>(*this, name, [](const TypeInfo& t) { return t.Loaders(); });
}

std::unique_ptr<Object> TypeInfo::Create() const {
    // The factory is set by Creatable or Factory; a class described with just a creation
    // constructor still throws here.
    if (factory_ == nullptr) throw InvalidOperationError(fmt::format("type '{}' cannot be created by name", name_));
    return factory_();
}

std::unique_ptr<Object> TypeInfo::CreateFromNode(const TextNode& node) const {
    if (nodeInvoke_ == nullptr)
        throw InvalidOperationError(fmt::format("type '{}' cannot be built from a data-tree node", name_));
    // The function was stored under a generic pointer type; the thunk casts it back to its real
    // signature before calling, so the two are set as a pair.
    return nodeInvoke_(nodeFunction_, node);
}

} // namespace Veltor
