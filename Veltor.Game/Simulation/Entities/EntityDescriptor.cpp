/*
 * Builds an entity descriptor's set of component configurations, from ready objects or from a text
 * node, and works out an order that puts a configuration after those it depends on. Loading turns
 * the node's child entries into configurations, remembers where they stood in the text and closes
 * the set with Finish after the last one. The order is computed on the first request and cached; a
 * set that cannot be ordered ends in an error naming what is missing and what waits.
 */
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/DataTree/MissingRequiredFieldsError.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Entities/UnreadKeyWarning.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

// Null pointers are skipped. No locations are recorded on this path, so ConfigLocation returns an
// empty string for these configurations.
std::shared_ptr<EntityDescriptor> EntityDescriptor::FromConfigs(std::string name,
                                                                std::vector<std::shared_ptr<ComponentConfig>> configs) {
    std::shared_ptr<EntityDescriptor> descriptor(new EntityDescriptor(std::move(name)));
    for (std::shared_ptr<ComponentConfig>& c : configs)
        if (c != nullptr) descriptor->configs_.Add(std::move(c));
    descriptor->configs_.Finish();
    return descriptor;
}

std::shared_ptr<ComponentConfig> EntityDescriptor::LoadConfig(ObjectCreator& creator, std::string_view key,
                                                              const TextNode& node) {
    if (!node.Value().IsNullOrEmpty())
        throw ContentError(fmt::format("The component entry '{}' has the value '{}'; a component takes only child "
                                       "entries.",
                                       key, node.Value().View()));
    // The key "Armor@front@x" gives the stem "Armor" and the instance name "front"; anything from
    // a second '@' on is ignored. Without an '@', the stem is the whole key.
    const std::size_t at = key.find('@');
    const std::string_view stem = key.substr(0, at);
    std::shared_ptr<ComponentConfig> config =
        creator.CreateObject<ComponentConfig>(fmt::format("{}{}", stem, ConfigTypeSuffix));
    // A null result is passed on, and FromNode then leaves the entry out of the descriptor.
    if (config == nullptr) return nullptr;
    if (at != std::string_view::npos) {
        std::string_view instance = key.substr(at + 1);
        config->InstanceName = std::string(instance.substr(0, instance.find('@')));
    }
    // Told before loading, so that a typo that makes loading fail (a
    // required key misspelt) is named beside the failure.
    WarnOfUnreadFields(config->Type(), node);
    try {
        TypedObjectLoader::LoadFieldsFromTextNode(*config, node);
    } catch (const MissingRequiredFieldsError& error) {
        // The keys are carried over while the context is replaced. FromNode does the same again,
        // adding the descriptor's name and the entry's location.
        throw MissingRequiredFieldsError(error.Keys(), fmt::format("The component entry '{}'", key));
    }
    return config;
}

std::shared_ptr<EntityDescriptor> EntityDescriptor::FromNode(ObjectCreator& creator, std::string name,
                                                             const TextNode& node) {
    std::shared_ptr<EntityDescriptor> descriptor(new EntityDescriptor(std::move(name)));
    // Reads the name from the descriptor because the parameter has already been moved from.
    const auto wrapped = [&](const Error& error) {
        return fmt::format("The entity descriptor '{}' failed to load: {}", descriptor->name_, error.what());
    };
    try {
        for (const TextEntry& entry : node.Children()) {
            std::shared_ptr<ComponentConfig> config;
            // The specific handlers stand before the general one because C++ takes the first
            // handler that matches.
            try {
                config = LoadConfig(creator, entry.Key().View(), entry.Node());
            } catch (const MissingRequiredFieldsError& error) {
                throw MissingRequiredFieldsError(
                    error.Keys(), fmt::format("The entity descriptor '{}', component entry '{}' ({})",
                                              descriptor->name_, entry.Key().View(), entry.Location().ToString()));
            } catch (const LocatedContentError& error) {
                // The field's own line is nearer the mistake than its
                // component's.
                throw ContentError(fmt::format("{} ({})", error.what(), error.Place()));
            } catch (const Error& error) {
                throw ContentError(fmt::format("{} ({})", error.what(), entry.Location().ToString()));
            }
            if (config == nullptr) continue;
            // Must come before the move below, which leaves config null. The raw pointer serves as
            // the lookup key for ConfigLocation.
            descriptor->locations_.emplace_back(config.get(), entry.Location());
            descriptor->configs_.Add(std::move(config));
        }
        descriptor->configs_.Finish();
    } catch (const MissingRequiredFieldsError&) {
        // Passed on unwrapped so that the type and the list of keys survive; the inner handler has
        // already named the descriptor.
        throw;
    } catch (const Error& error) {
        throw ContentError(wrapped(error));
    }
    return descriptor;
}

// Searches by address, so only the very object that FromNode loaded is found. An unknown
// configuration, or a location whose line is not above 0, gives an empty string.
std::string EntityDescriptor::ConfigLocation(const ComponentConfig& config) const {
    for (const auto& [located, location] : locations_)
        if (located == &config) return location.Line > 0 ? location.ToString() : std::string();
    return {};
}

namespace {

// One configuration with its dependency lists, fetched once so that the rounds of sorting need not
// ask for them again.
struct OrderEntry {
    const ComponentConfig* Config;
    const TypeInfo* ConfigType;
    std::vector<const TypeInfo*> Required;
    std::vector<const TypeInfo*> OrderAfter;
};

bool AnyProvides(const std::vector<const OrderEntry*>& entries, const TypeInfo& type) {
    return std::any_of(entries.begin(), entries.end(), [&](const OrderEntry* e) { return e->ConfigType->Is(type); });
}

// A required type needs a provider already ordered and none still pending. An OrderAfter type
// needs only that none is pending, so it holds back nothing when no configuration provides it. The
// entry itself is among the pending ones, so one that provides a type it names never becomes
// ready.
bool IsReady(const OrderEntry& x, const std::vector<const OrderEntry*>& ordered,
             const std::vector<const OrderEntry*>& pending) {
    for (const TypeInfo* t : x.Required)
        if (!AnyProvides(ordered, *t) || AnyProvides(pending, *t)) return false;
    for (const TypeInfo* t : x.OrderAfter)
        if (AnyProvides(pending, *t)) return false;
    return true;
}

} // namespace

const std::vector<const ComponentConfig*>& EntityDescriptor::OrderedComponentConfigs() const {
    if (ordered_.has_value()) return *ordered_;

    std::vector<OrderEntry> all;
    for (const ComponentConfig* c : configs_.All<ComponentConfig>())
        all.push_back(OrderEntry{c, &c->Type(), c->RequiredTypes(), c->OrderAfterTypes()});

    // Entries without dependencies go straight to the ordered list, in the set's order. Both lists
    // point into `all`, which must not grow from here on.
    std::vector<const OrderEntry*> ordered, pending;
    for (const OrderEntry& e : all) (e.Required.empty() && e.OrderAfter.empty() ? ordered : pending).push_back(&e);

    // Rounds: the batch is complete before anything moves.
    for (;;) {
        // If Turret requires Body and Muzzle requires Turret, Body is ordered at the start, the
        // first round adds Turret and the second adds Muzzle. Entries of one round keep their
        // relative order.
        std::vector<const OrderEntry*> batch;
        for (const OrderEntry* e : pending)
            if (IsReady(*e, ordered, pending)) batch.push_back(e);
        // Either everything is placed or the rest is stuck on a cycle or an unprovided type. Other
        // rounds move at least one entry, so the loop ends.
        if (batch.empty()) break;
        for (const OrderEntry* e : batch) {
            ordered.push_back(e);
            pending.erase(std::find(pending.begin(), pending.end(), e));
        }
    }

    if (pending.empty()) {
        // Only the configuration pointers are cached, as the order entries die with this call.
        std::vector<const ComponentConfig*> result;
        result.reserve(ordered.size());
        for (const OrderEntry* e : ordered) result.push_back(e->Config);
        ordered_ = std::move(result);
        return *ordered_;
    }

    std::vector<const OrderEntry*> allEntries;
    for (const OrderEntry& e : all) allEntries.push_back(&e);
    std::string message =
        fmt::format("The component configurations of the entity descriptor '{}' cannot be ordered.", name_);
    message += " Required but provided by none:";
    // Checked against all entries, not just the ordered ones, and listed once per type. A pure
    // cycle therefore leaves this list empty and shows only under "Waiting".
    std::vector<const TypeInfo*> unprovided;
    for (const OrderEntry* e : pending)
        for (const TypeInfo* t : e->Required)
            if (!AnyProvides(allEntries, *t) && std::find(unprovided.begin(), unprovided.end(), t) == unprovided.end())
                unprovided.push_back(t);
    for (const TypeInfo* t : unprovided) message += fmt::format(" {};", t->Name());
    message += " Waiting:";
    auto orderedHasExactly = [&](const TypeInfo* t) {
        return std::any_of(ordered.begin(), ordered.end(), [&](const OrderEntry* e) { return e->ConfigType == t; });
    };
    for (const OrderEntry* e : pending) {
        std::vector<std::string> waitingFor;
        for (const TypeInfo* t : e->Required)
            if (!orderedHasExactly(t)) waitingFor.push_back(t->Name());
        // Square brackets set OrderAfter types apart from required ones in the message.
        for (const TypeInfo* t : e->OrderAfter)
            if (!orderedHasExactly(t)) waitingFor.push_back("[" + t->Name() + "]");
        message += fmt::format(" {} waits for {};", e->ConfigType->Name(), fmt::join(waitingFor, ", "));
    }
    throw ContentError(message);
}

} // namespace Veltor
