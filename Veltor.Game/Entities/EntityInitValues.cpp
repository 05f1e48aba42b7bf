/*
 * Turns keyed text nodes into a set of init objects and back again. A constructor only stores a
 * factory; Values() runs it on first use, and adding, saving, cloning and searching all go through
 * Values(). CreateInit splits a key into class and instance name to make one init, and Save joins
 * the two again.
 */
#include "Veltor.Game/Entities/EntityInitValues.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

// The other constructors end here. A factory may run more than once, since a failed build is
// retried, so the lambdas only read what they captured and fill a new set each time.
EntityInitValues::EntityInitValues(std::string typeName, Factory factory)
    : TypeName(std::move(typeName)), factory_(std::move(factory)) {}

EntityInitValues::EntityInitValues(std::string typeName)
    : EntityInitValues(std::move(typeName), [] { return std::make_unique<TypeIndexedSet>(); }) {}

EntityInitValues::EntityInitValues(std::string typeName, InitNodes inits, const TypeRegistry& initTypes)
    : EntityInitValues(std::move(typeName), [inits = std::move(inits), types = &initTypes] {
          auto set = std::make_unique<TypeIndexedSet>();
          for (const auto& [key, node] : inits) AddChecked(*set, CreateInit(key, node, *types));
          return set;
      }) {}

EntityInitValues::EntityInitValues(std::string typeName, const TypeIndexedSet& source)
    : EntityInitValues(std::move(typeName), [items = source.Items()] {
          auto set = std::make_unique<TypeIndexedSet>();
          for (const std::shared_ptr<Object>& item : items) set->Add(item);
          return set;
      }) {}

namespace {

// The class part of an init key and its instance name: "Facing@left@x" and
// "Facing@left" name the same init, and so do "Facing@" and "Facing".
std::pair<std::string_view, std::string_view> InitIdentity(std::string_view key) noexcept {
    // For "Facing@left@x" the first separator is at 6, the rest is "left@x" and its separator at 4
    // cuts it to "left". For "Facing@" the rest is empty, which gives the same pair as "Facing".
    // Both views point into the key, which must outlive them.
    const std::size_t separator = key.find(EntityInitValues::InstanceSeparator);
    if (separator == std::string_view::npos) return {key, {}};
    const std::string_view rest = key.substr(separator + 1);
    return {key.substr(0, separator), rest.substr(0, rest.find(EntityInitValues::InstanceSeparator))};
}

} // namespace

EntityInitValues EntityInitValues::FromNode(const TextNode& node, const TypeRegistry& initTypes) {
    OrderedMap<std::string, TextNode> inits = node.ToDictionary();
    // Two keys that name one init would save under one key, which text
    // cannot hold: refuse them now rather than write a file that never reads.
    std::vector<const TextEntry*> keyed;
    // Kept as text because the factory runs later, when the node may be gone.
    OrderedMap<std::string, std::string> locations;
    for (const TextEntry& child : node.Children()) {
        // A child without a key names no init, so it takes no part in the comparison.
        if (!child.Key()) continue;
        for (const TextEntry* earlier : keyed)
            if (InitIdentity(earlier->Key().View()) == InitIdentity(child.Key().View()))
                throw ContentError(fmt::format("The init key '{}' at {} names the same init as '{}'.",
                                               child.Key().View(), child.Location().ToString(), earlier->Key().View()));
        keyed.push_back(&child);
        locations.Set(std::string(child.Key().View()), child.Location().ToString());
    }
    // The text comes from outside (a map, a saved game): whatever reading an
    // init raises becomes a ContentError naming the file and line, the kind
    // every reader of such text documents.
    return EntityInitValues(std::string(node.Value().View()), [inits = std::move(inits),
                                                               locations = std::move(locations), types = &initTypes] {
        auto set = std::make_unique<TypeIndexedSet>();
        for (const auto& [key, init] : inits) {
            std::shared_ptr<EntityInit> made;
            try {
                made = CreateInit(key, init, *types);
            } catch (const Error& error) {
                const std::string* at = locations.Find(key);
                throw ContentError(fmt::format("The init '{}' at {} does not read: {}", key,
                                               at != nullptr ? *at : std::string("?"), error.what()));
            }
            // Outside the try, so a second init of a single-instance class keeps its
            // InvalidOperationError.
            AddChecked(*set, std::move(made));
        }
        return set;
    });
}

EntityInitValues::EntityInitValues(EntityInitValues&&) noexcept = default;
EntityInitValues& EntityInitValues::operator=(EntityInitValues&&) noexcept = default;
EntityInitValues::~EntityInitValues() = default;

// The members are mutable so that a const reader can trigger the build; any const method that
// comes through here can therefore raise a reading error.
const TypeIndexedSet& EntityInitValues::Values() const {
    // Kept only once complete, so that a failed build fails again for the
    // next user instead of leaving half a set.
    if (values_ == nullptr) {
        values_ = factory_();
        factory_ = nullptr; // what it kept to read from is no longer needed
    }
    return *values_;
}

TypeIndexedSet& EntityInitValues::Values() {
    // Shares the one build with the const overload. The cast is sound because the set is owned as
    // a non-const object.
    return const_cast<TypeIndexedSet&>(static_cast<const EntityInitValues&>(*this).Values());
}

std::shared_ptr<EntityInit> EntityInitValues::CreateInit(std::string_view key, const TextNode& node,
                                                         const TypeRegistry& initTypes) {
    // "Facing@left" gives the type part "Facing" and the instance name "left", so the registry is
    // asked for "FacingInit".
    const auto [typePart, instanceName] = InitIdentity(key);
    const std::string className = std::string(typePart) + std::string(InitClassSuffix);
    const TypeInfo* type = initTypes.Find(className);
    if (type == nullptr) throw ContentError(fmt::format("There is no entity init of type '{}'.", typePart));
    if (!type->Is(EntityInit::StaticType()))
        throw InvalidCastError(fmt::format("'{}' is not an entity init class.", className));
    if (!type->IsCreatable()) throw ContentError(fmt::format("Entity init '{}' cannot be read from text.", typePart));

    std::unique_ptr<Object> object = type->Create();
    auto* cast = TypeCast<EntityInit>(object.get());
    if (cast == nullptr) throw InvalidCastError(fmt::format("'{}' made an object that is not an init.", className));
    // Ownership is let go only after the cast succeeded; on the throw above, the unique_ptr still
    // destroys the object.
    object.release();
    std::shared_ptr<EntityInit> init(cast);
    // Text after a second separator is not part of the name.
    init->InstanceName = std::string(instanceName);
    // The instance name is already set when the class's own reader runs. What that reader raises
    // leaves here unchanged; FromNode's factory adds the key and location.
    init->Initialize(node);
    return init;
}

// The limit is per class: the set is asked for the init's own runtime type, not for
// SingleInstanceInit, so single-instance inits of unrelated classes can stand together.
void EntityInitValues::AddChecked(TypeIndexedSet& set, std::shared_ptr<EntityInit> init) {
    if (init == nullptr) throw ArgumentNullError("init");
    const TypeInfo& type = init->Type();
    if (type.Is(SingleInstanceInit::StaticType()) && set.Contains(type))
        throw InvalidOperationError(fmt::format("An entity can hold only one '{}' init.", type.Name()));
    set.Add(std::move(init));
}

void EntityInitValues::Add(std::shared_ptr<EntityInit> init) { AddChecked(Values(), std::move(init)); }

TextNode EntityInitValues::Save(const Filter& filter) const {
    std::vector<TextEntry> children;
    for (const std::shared_ptr<Object>& item : Values().Items()) {
        const EntityInit* init = TypeCast<EntityInit>(item.get());
        // The set can hold objects that are not inits, since the constructor from a source set
        // adds them unchecked; they are passed over.
        if (init == nullptr || init->Type().Is(UnsavedInit::StaticType())) continue;
        if (filter && !filter(*init)) continue;
        const std::string& className = init->Type().Name();
        // Cuts four characters: "FacingInit" has 10, which leaves "Facing". The min keeps the
        // unsigned subtraction from wrapping for a name shorter than the suffix.
        std::string key = className.substr(0, className.size() - std::min(className.size(), InitClassSuffix.size()));
        if (!init->InstanceName.empty()) key += InstanceSeparator + init->InstanceName;
        children.emplace_back(SharedText(std::move(key)), init->Save(), SharedText());
    }
    return TextNode(SharedText(TypeName), std::move(children));
}

// Builds this description's set first if it is still pending, so a reading error can surface here.
// Adding to or removing from the copy leaves the original alone, but a change to an init object
// shows in both.
EntityInitValues EntityInitValues::Clone() const {
    EntityInitValues copy(TypeName);
    for (const std::shared_ptr<Object>& item : Values().Items()) copy.Values().Add(item);
    return copy;
}

bool EntityInitValues::Holds(const EntityInit& init) const {
    const auto& items = Values().Items();
    // Compares identity, so an equal but separate init does not count. The cast makes both sides
    // pointers to the Object base.
    return std::any_of(items.begin(), items.end(),
                       [&](const auto& item) { return item.get() == static_cast<const Object*>(&init); });
}

} // namespace Veltor
