/*
 * Lets tests describe entities with functions and stand in for the manager that a world sends its
 * commands to. DescriptorTable wraps each function in a FactoryConfig, groups them under a name
 * and hands out a lookup that map contents use to build worlds. RecordingManager answers the
 * world's questions from public fields and keeps the issued commands in order. Set those fields
 * before the world reads them.
 */
#pragma once

// Entity descriptors built in code for the world and entity tests: a
// configuration whose factory is a function, and a rule table to build
// worlds from.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

class FactoryConfig final : public ComponentConfig {
public:
    using Factory = std::function<std::unique_ptr<Object>(EntityInitContext&)>;
    explicit FactoryConfig(Factory make) : make_(std::move(make)) {}
    // Calls the function anew for each component, so whatever it captured by reference or pointer
    // must live as long as entities are still being created.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override { return make_(context); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FactoryConfig>("FactoryConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Factory make_;
};

// Descriptors by name, each a list of factories.
class DescriptorTable {
public:
    DescriptorTable& Add(const std::string& name, std::vector<FactoryConfig::Factory> factories) {
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        for (auto& f : factories) configs.push_back(std::make_shared<FactoryConfig>(std::move(f)));
        table_.Set(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
        // The lookup was built from the earlier table; dropping it makes the next Lookup include
        // this descriptor.
        lookup_.reset();
        return *this;
    }
    // A kind of these configurations themselves (each creates its part).
    DescriptorTable& AddConfigs(const std::string& name, std::vector<std::shared_ptr<ComponentConfig>> configs) {
        table_.Set(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
        lookup_.reset();
        return *this;
    }
    // Built on first use and then kept. The reference holds until the next Add or AddConfigs, so
    // finish the table before passing it on.
    const ReadOnlyLookup& Lookup() {
        if (!lookup_) lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        return *lookup_;
    }

private:
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
};

template <class T, class... Args>
FactoryConfig::Factory Makes(Args... args) {
    // The arguments are copied into the function, which can therefore run many times and build a
    // fresh T from the same values. A pointer is copied as a pointer, so its target must outlive
    // the function.
    return [=](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<T>(args...); };
}

class RecordingManager final : public WorldCommandManager {
public:
    std::vector<CommandRecord> Issued;
    int32_t Seed = 1234;
    // The frame starts beyond the target. A test of catching up moves it below, for example to 3
    // against a target of 5.
    int32_t Frame = 10, CatchUpTarget = 0;
    // Nothing is executed, so a requested pause or save stays a request.
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return Seed; }
    int32_t NetworkFrame() const override { return Frame; }
    int32_t CatchUpTargetFrame() const override { return CatchUpTarget; }
    std::optional<std::string> Speed;
    // An unset Speed and any other option both give no value, which leaves the choice of speed to
    // the content's default.
    std::optional<std::string> LobbyOption(std::string_view id) const override {
        return id == "gamespeed" ? Speed : std::nullopt;
    }
    int32_t ReadyClient = 0;
    int32_t FirstReadyClientIndex() const override { return ReadyClient; }
};

} // namespace Veltor::Testing
