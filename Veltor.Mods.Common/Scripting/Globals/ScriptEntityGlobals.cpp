/*
 * Turns a script's type name and table of values into a new entity, and answers questions about
 * build time, cost and shown name from the same rules descriptors. Create splits each table key
 * into a class part and an instance name, resolves the class, and tries the ways of making it in a
 * fixed order until the value converts. The finished inits collect in one EntityInitValues, and
 * the world is asked for the entity only after the owner and type checks have passed. Nothing is
 * kept between calls: each one reads the world through the script context. Unknown names, unusable
 * values and clashing keys are raised as ScriptError.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptEntityGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace {

// The class part of an init key and its instance name, as the map reader
// splits them: "Facing@left@x" and "Facing@left" name the same init.
std::pair<std::string, std::string> CreationKeyParts(std::string_view key) {
    // Only the first separator ends the class part, so "Facing@left" gives {"Facing", "left"}.
    const std::size_t separator = key.find(EntityInitValues::InstanceSeparator);
    // A key without a separator gets an empty instance name. "Owner" and "Owner@" therefore split
    // into equal pairs, which Create treats as one init named twice.
    if (separator == std::string_view::npos) return {std::string(key), {}};
    const std::string_view rest = key.substr(separator + 1);
    // Without a second separator the find gives npos and substr takes the whole rest; with one,
    // the text after it is dropped.
    return {std::string(key.substr(0, separator)),
            std::string(rest.substr(0, rest.find(EntityInitValues::InstanceSeparator)))};
}

// One way to make an init from a single script value: a one-parameter
// constructor, or the class's one-value initialise operation applied to a
// new, empty init.
struct InitCandidate {
    // InitCandidatesOf sets exactly one of Constructor and Operation, and CreateInitValue tells
    // the two ways apart by testing Constructor for null.
    const ConstructorInfo* Constructor = nullptr;
    const MethodInfo* Operation = nullptr;
    // Borrowed from the type description, like the two pointers above, so a candidate must not
    // outlive the TypeInfo it came from. It is read without a null check.
    const FieldValueType* Argument = nullptr;
};

// The candidates in the order they are tried: the constructors as the class
// lists them, then the initialise operations of the class and of each base,
// nearest first (a creatable class only).
std::vector<InitCandidate> InitCandidatesOf(const TypeInfo& type) {
    std::vector<InitCandidate> candidates;
    for (const ConstructorInfo* constructor : type.Constructors())
        if (constructor->ParameterValueTypes().size() == 1)
            candidates.push_back({constructor, nullptr, constructor->ParameterValueTypes()[0]});
    // An operation needs an empty init to work on, so a class that cannot be created keeps only
    // its constructors.
    if (!type.IsCreatable()) return candidates;
    // Going from the class towards its root puts a derived operation ahead of an inherited one;
    // when a value converts for both, the derived one is used.
    for (const TypeInfo* level = &type; level != nullptr; level = level->BaseType())
        for (const MethodInfo& operation : level->Methods())
            if (operation.Name() == EntityInit::InitializeOperation && operation.Parameters().size() == 1)
                candidates.push_back({nullptr, &operation, &operation.Parameters()[0].ValueType()});
    return candidates;
}

// Reads the integer in a box as int64. The box hides its type, so the kind picks the cast; nullopt
// means that the box gives no address or that the kind is not an integer.
std::optional<int64_t> BoxedInteger(const FieldValueType& type, std::any& box) {
    const void* held = type.BoxAddress != nullptr ? type.BoxAddress(box) : nullptr;
    if (held == nullptr) return std::nullopt;
    switch (type.Kind) {
    case ValueKind::Int8: return *static_cast<const int8_t*>(held);
    case ValueKind::UInt8: return *static_cast<const uint8_t*>(held);
    case ValueKind::Int16: return *static_cast<const int16_t*>(held);
    case ValueKind::UInt16: return *static_cast<const uint16_t*>(held);
    case ValueKind::Int32: return *static_cast<const int32_t*>(held);
    case ValueKind::UInt32: return *static_cast<const uint32_t*>(held);
    case ValueKind::Int64: return *static_cast<const int64_t*>(held);
    // Values above the int64 maximum turn negative here but keep their bits: 2^64-1 becomes -1,
    // and the cast back to uint64 in TryCreationArgument restores it.
    case ValueKind::UInt64: return static_cast<int64_t>(*static_cast<const uint64_t*>(held));
    default: return std::nullopt;
    }
}

// The value as the candidate's argument: an enumeration also from a number,
// through its underlying integer type. Nil reaches no candidate (it would
// be an empty text or a null reference).
bool TryCreationArgument(const ScriptValue& value, const FieldValueType& type, std::any& converted) {
    if (value.IsNil()) return false;
    // A direct conversion is preferred. For types that hold a pointer, a box that converted to
    // null counts as no match, so the caller moves on to its next candidate.
    if (ScriptValueConversions::TryGetHostValue(value, type, converted))
        return type.PointerFromBox == nullptr || type.PointerFromBox(converted) != nullptr;
    // The number route needs the underlying type, a way to make an empty box and a way to write
    // its bits. A type that lacks one of them is simply no match, not an error.
    if (type.Kind != ValueKind::Enum || type.Element == nullptr || type.NewBox == nullptr ||
        type.SetEnumBits == nullptr)
        return false;
    std::any number;
    // The number goes through the underlying integer type first, so a value that this conversion
    // refuses also rules out the enumeration.
    if (!ScriptValueConversions::TryGetHostValue(value, *type.Element, number)) return false;
    const std::optional<int64_t> bits = BoxedInteger(*type.Element, number);
    if (!bits) return false;
    // The box must hold an enumeration before its address is taken, because the bits are written
    // into that storage.
    converted = type.NewBox();
    type.SetEnumBits(type.BoxAddress(converted), static_cast<uint64_t>(*bits));
    return true;
}

// The separator goes in front of each text once something has been joined, so two names give "A,
// B" and an empty list gives an empty text.
std::string JoinCreationTypes(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += ", ";
        joined += text;
    }
    return joined;
}

// The init class of the key's class part: registered classes only, and of
// those only init classes, as when inits are read from a map.
const TypeInfo& InitClassNamed(const SimulationWorld& world, const std::string& typePart, const std::string& key) {
    // Scripts write the class part without the suffix, so the full class name exists only from
    // here on. The error below reports the short form that the script used.
    const std::string className = typePart + std::string(EntityInitValues::InitClassSuffix);
    const TypeInfo* type = nullptr;
    // The world's creator is asked first; the map's object types are a fallback for a world
    // without a creator or a creator that does not know the class.
    if (const ObjectCreator* creator = world.Creator(); creator != nullptr) type = creator->FindType(className);
    if (type == nullptr && world.Map() != nullptr) type = world.Map()->Content().ObjectTypes().Find(className);
    // A registered class that is not an init gets the same message as an unknown name, so the
    // script sees no difference between the two.
    if (type == nullptr || !type->Is(EntityInit::StaticType()))
        throw ScriptError(fmt::format("There is no init of kind '{}' (key '{}').", typePart, key));
    return *type;
}

// Moves ownership from the general object pointer to a shared init pointer. On the failing cast
// the unique_ptr still owns the object and destroys it while the error leaves.
std::shared_ptr<EntityInit> TakeCreatedInit(std::unique_ptr<Object> object, const TypeInfo& type) {
    auto* init = TypeCast<EntityInit>(object.get());
    if (init == nullptr) throw InvalidCastError(fmt::format("'{}' made an object that is not an init.", type.Name()));
    // Released only after the cast has succeeded; the shared pointer on the next line then becomes
    // the sole owner.
    object.release();
    return std::shared_ptr<EntityInit>(init);
}

} // namespace

ScriptEntityGlobals::ScriptEntityGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

// The factory that StaticType hands to PublicConstructor, so the table can be made through its
// type description.
std::unique_ptr<ScriptEntityGlobals> ScriptEntityGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptEntityGlobals>(context);
}

// The same rule as Create's: the rules file their types under lower-case
// names, so a script may write "Crimson-Scout" as the rules text does.
const EntityDescriptor& ScriptEntityGlobals::DescriptorNamed(const std::string& typeName) const {
    return RequireDescriptor(Context().World(), typeName);
}

const EntityDescriptor& ScriptEntityGlobals::RequireDescriptor(const SimulationWorld& world,
                                                               const std::string& typeName) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    // A world without a descriptor table is treated like an unknown name. Only the lookup uses the
    // lower-case form; the error quotes the name as it was passed in.
    const EntityDescriptor* descriptor =
        descriptors != nullptr ? descriptors->TryGetValue(AsciiLowerCase(typeName)) : nullptr;
    if (descriptor == nullptr) throw ScriptError(fmt::format("Unknown entity type '{}'.", typeName));
    return *descriptor;
}

std::shared_ptr<EntityInit> ScriptEntityGlobals::CreateInitValue(const std::string& key, const ScriptValue& value) {
    const auto [typePart, qualifier] = CreationKeyParts(key);
    const TypeInfo& type = InitClassNamed(Context().World(), typePart, key);

    // The fields route needs a table value and a creatable fields init together. A table given for
    // some other class falls through to the candidates like any other value.
    if (value.Kind() == ScriptValueKind::Table && type.Is(FieldsInit::StaticType()) && type.IsCreatable()) {
        std::shared_ptr<EntityInit> init = TakeCreatedInit(type.Create(), type);
        auto& fields = static_cast<FieldsInit&>(*init);
        // Set without a test here, whereas the candidate route further down fills the instance
        // name only when the init has none yet.
        init->InstanceName = qualifier;
        // The init itself says which fields may be entries, so a table cannot reach a field
        // outside this list.
        const std::vector<const FieldInfo*> accepted = fields.EntryFields();
        // Converted entries gather here and are applied in one step after the loop, so an unknown
        // or unfit entry raises before any field of the init is written.
        FieldsInit::FieldValues entries;
        for (auto& [entryKey, entryValue] : value.Runtime()->Entries(value)) {
            const std::string name = LuaRuntime::TextOf(entryKey);
            const FieldInfo* field = nullptr;
            // The loop runs to its end, so if two accepted fields shared a name the later one
            // would be taken.
            for (const FieldInfo* candidate : accepted)
                if (candidate->Name() == name) field = candidate;
            if (field == nullptr) throw ScriptError(fmt::format("The init '{}' has no entry '{}'.", typePart, name));
            std::any converted;
            // Entries rely on the plain conversion alone: the nil check and the
            // number-to-enumeration step of TryCreationArgument do not apply to them.
            if (!ScriptValueConversions::TryGetHostValue(entryValue, field->ValueType(), converted))
                throw ScriptError(fmt::format("The entry '{}' of the init '{}' takes a {}, not a {}.", name, typePart,
                                              field->ValueType().Name, ScriptValueConversions::HostTypeOf(entryValue)));
            entries.Set(name, std::move(converted));
        }
        fields.ApplyFieldValues(entries);
        return init;
    }

    // Collects the argument types in the order they are tried, only for the error text at the end.
    std::vector<std::string> accepted;
    for (const InitCandidate& candidate : InitCandidatesOf(type)) {
        accepted.push_back(candidate.Argument->Name);
        std::any converted;
        // Only a failed conversion moves on to the next candidate. Once a value has converted,
        // that candidate is final: if its constructor or operation refuses the value, the call
        // fails even when a later candidate might have taken it.
        if (!TryCreationArgument(value, *candidate.Argument, converted)) continue;
        std::shared_ptr<EntityInit> init;
        // The value is the script's: an init that refuses it (a slot out of
        // its range) refuses the script's call, not the engine's.
        try {
            if (candidate.Constructor != nullptr) {
                // Constructors take pointers to boxes while operations take the boxes themselves,
                // which is why only the operation branch moves the value.
                const std::any* arguments[] = {&converted};
                init = TakeCreatedInit(candidate.Constructor->Invoke(arguments), type);
            } else {
                init = TakeCreatedInit(type.Create(), type);
                std::any arguments[] = {std::move(converted)};
                (void)candidate.Operation->Invoke(*init, arguments);
            }
        } catch (const ScriptError&) {
            // This clause stands before the general one because clauses are tried in order; an
            // error already worded for the script passes without a second message around it.
            throw;
        } catch (const Error& error) {
            throw ScriptError(fmt::format("The init '{}' does not take the {} it was given: {}", key,
                                          ScriptValueConversions::HostTypeOf(value), error.what()));
        }
        // A name that the init took while being made wins over the one in the key.
        if (init->InstanceName.empty()) init->InstanceName = qualifier;
        return init;
    }
    // Nil ends up here too, as TryCreationArgument refuses it for every candidate. "No single
    // value" means that the class offers no one-value way at all.
    throw ScriptError(fmt::format("The init '{}' cannot be made from a {}; it takes {}.", typePart,
                                  ScriptValueConversions::HostTypeOf(value),
                                  accepted.empty() ? std::string("no single value") : JoinCreationTypes(accepted)));
}

ScriptValue ScriptEntityGlobals::Create(const std::string& typeName, bool addToWorld, const ScriptValue& inits) {
    // Nil stands for no inits and passes this check; the Owner check further down still applies to
    // it.
    if (!inits.IsNil() && inits.Kind() != ScriptValueKind::Table)
        throw ScriptError(fmt::format("The inits of a new '{}' must be a table, not a {}.", typeName,
                                      ScriptValueConversions::HostTypeOf(inits)));
    // Every init is made before the world is asked, in the walk order all
    // peers share; two keys naming one init would leave one of them out.
    EntityInitValues values(typeName);
    if (!inits.IsNil()) {
        // Two lists catch two kinds of clash. "Facing@left" and "Facing@left@x" split alike and
        // are stopped by the first, before the second init is built; "Facing@left" and
        // "Facing@right" differ as keys but share a class, which the second list finds.
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> seen;
        std::vector<std::pair<std::string, const TypeInfo*>> made;
        for (auto& [key, value] : inits.Runtime()->Entries(inits)) {
            const std::string keyText = LuaRuntime::TextOf(key);
            auto parts = CreationKeyParts(keyText);
            for (const auto& [earlier, earlierParts] : seen)
                if (earlierParts == parts)
                    throw ScriptError(fmt::format("The init keys '{}' and '{}' name the same init.", earlier, keyText));
            seen.emplace_back(keyText, std::move(parts));
            std::shared_ptr<EntityInit> init = CreateInitValue(keyText, value);
            // An entity takes one init of each class ("Owner" and "Owner@a"
            // would be refused by the world).
            for (const auto& [earlier, type] : made)
                if (type == &init->Type())
                    throw ScriptError(fmt::format("The init keys '{}' and '{}' give two inits of the kind '{}'.",
                                                  earlier, keyText, type->Name()));
            // The class is recorded before the next line moves the init away and leaves the local
            // pointer empty.
            made.emplace_back(keyText, &init->Type());
            values.Add(std::move(init));
        }
    }
    if (!values.Values().Contains<OwnerInit>())
        throw ScriptError(fmt::format("A new '{}' needs an Owner init.", typeName));
    // The world looks the type up by its lower-case name, and only once the
    // entity has taken its ID.
    SimulationWorld& world = Context().World();
    (void)RequireDescriptor(world, typeName);
    // The first argument is false whatever addToWorld says; adding the entity is left to the task
    // below.
    std::shared_ptr<SimEntity> entity = world.CreateEntity(false, typeName, values.Values());
    // The task holds a shared pointer, so the entity stays alive until the task has run, even
    // though this function returned long before.
    if (addToWorld) world.AddFrameEndTask([entity](SimulationWorld& w) { w.AddEntity(*entity); });
    return ScriptValueConversions::ToScriptValue(entity.get(), *Context().Runtime(), &Context());
}

int32_t ScriptEntityGlobals::BuildTime(const std::string& typeName, const std::optional<std::string>& queueType) {
    const EntityDescriptor& descriptor = DescriptorNamed(typeName);
    const auto* buildable = descriptor.GetConfigOrDefault<ProducibleConfig>();
    // This exit comes before the queue search, so a type that is not built gives 0 even when the
    // named queue type does not exist.
    if (buildable == nullptr) return 0;
    int32_t base = buildable->BuildDuration;
    // A duration of -1 means that the cost serves as the base. A type with neither a duration nor
    // a price takes no time.
    if (base == -1) {
        const auto* price = descriptor.GetConfigOrDefault<PriceConfig>();
        if (price == nullptr) return 0;
        base = price->Cost;
    }

    const ProductionQueueConfig* queue = nullptr;
    // The first match in the order of the descriptors, then of their configurations, decides which
    // queue percentage applies. A given queue type is matched by name alone, without asking
    // whether the type lists it.
    for (const EntityDescriptor* candidate : Context().World().EntityDescriptors()->Values()) {
        for (const ProductionQueueConfig* config : candidate->ConfigsOfType<ProductionQueueConfig>()) {
            const bool builds =
                queueType ? config->QueueType() == *queueType : buildable->QueueTypes.contains(config->QueueType());
            if (builds) {
                queue = config;
                break;
            }
        }
        // The inner break leaves only the configurations of one descriptor; this one ends the
        // search, so a later match cannot replace the first.
        if (queue != nullptr) break;
    }
    if (queue == nullptr) {
        if (queueType) throw ScriptError(fmt::format("No production queue of type '{}' exists.", *queueType));
        throw ScriptError(fmt::format("No production queue can build '{}'.", typeName));
    }
    // Multiplying first and dividing once by 100 * 100 rounds only at the end, towards zero: a
    // base of 15 at 100 and 50 percent is 75000 / 10000, which gives 7.
    return base * buildable->BuildDurationPercent * queue->QueueTimePercent / 10000;
}

ScriptValue ScriptEntityGlobals::DescribingValue(const std::string& typeName) {
    const EntityDescriptor& descriptor = DescriptorNamed(typeName);
    const auto* name = descriptor.GetConfigOrDefault<ViewerNameComponentConfig>();
    // Only a missing name gives nil; an unknown type has already raised in DescriptorNamed.
    if (name == nullptr) return ScriptValue();
    return ScriptValue::String(name->Name);
}

int32_t ScriptEntityGlobals::Cost(const std::string& typeName) {
    const EntityDescriptor& descriptor = DescriptorNamed(typeName);
    const auto* price = descriptor.GetConfigOrDefault<PriceConfig>();
    // A missing price is an error here, while BuildTime treats it as a base of nothing and returns
    // 0.
    if (price == nullptr) throw ScriptError(fmt::format("Entities of type '{}' have no price.", typeName));
    return price->Cost;
}

const TypeInfo& ScriptEntityGlobals::StaticType() {
    using T = ScriptEntityGlobals;
    // Built on the first call and shared by later ones. The documentation texts refer to methods
    // by name, so a renamed method needs both entries changed; "queue" has an empty default, which
    // selects the first queue that builds the type.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptEntityGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{
                "Create",
                "Creates an entity of the named type with the table of init values, and adds it to the world at the end of the frame when asked."})
            .Marker(FieldDocumentationText{
                "BuildTime",
                "The ticks it takes to build the named type in the given queue type (or the first queue that builds it); 0 for a type that is not built."})
            .Marker(FieldDocumentationText{"DescribingValue",
                                           "The name the type shows to players; nil for a type without one."})
            .Marker(FieldDocumentationText{"Cost", "The price of the named type."})
            .Marker(ScriptGlobalNameMarker{"Entity"})
            .PublicConstructor(&T::Make)
            .Method("Create", &T::Create, {Param("type"), Param("addToWorld"), Param("inits")})
            .Method("BuildTime", &T::BuildTime, {Param("type"), Param("queue", std::optional<std::string>())})
            .Method("DescribingValue", &T::DescribingValue, {Param("type")})
            .Method("Cost", &T::Cost, {Param("type")});
    return info;
}

} // namespace Veltor::Common
