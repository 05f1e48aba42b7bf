#pragma once

// Entity descriptors built in code for the world and entity tests: a
// configuration whose factory is a function, and a rule table to build
// worlds from.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/CommandRecord.h"
#include "Veltor.Game/Simulation/ComponentConfig.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include "TestSupport/MapFixtures.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

class FactoryConfig final : public ComponentConfig {
public:
    using Factory = std::function<std::unique_ptr<Object>(EntityInitContext&)>;
    explicit FactoryConfig(Factory make) : make_(std::move(make)) {}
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
        lookup_.reset();
        return *this;
    }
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
    return [=](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<T>(args...); };
}

class RecordingManager final : public WorldCommandManager {
public:
    std::vector<CommandRecord> Issued;
    int32_t Seed = 1234;
    int32_t Frame = 10, CatchUpTarget = 0;
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return Seed; }
    int32_t NetworkFrame() const override { return Frame; }
    int32_t CatchUpTargetFrame() const override { return CatchUpTarget; }
};

// Rules with entity descriptors over the test tile set.
class DescriptorRules final : public MapRules {
public:
    DescriptorRules(const MapTileSet& tiles, const ReadOnlyLookup& descriptors)
        : tiles_(tiles), descriptors_(descriptors) {}
    const MapTileSet& TileSet() const override { return tiles_; }
    const ReadOnlyLookup* EntityDescriptors() const override { return &descriptors_; }

private:
    const MapTileSet& tiles_;
    const ReadOnlyLookup& descriptors_;
};

class WorldContent final : public MapContent {
public:
    explicit WorldContent(const ReadOnlyLookup& descriptors) : descriptors_(descriptors) {}
    std::shared_ptr<const GridShape> Shape() const override { return base_.Shape(); }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view, const RuleSections&) const override {
        return std::make_shared<DescriptorRules>(base_.tileSet, descriptors_);
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override {
        return std::make_shared<DescriptorRules>(base_.tileSet, descriptors_);
    }
    const TypeRegistry& ObjectTypes() const override { return base_.types; }

private:
    Testing::TestMapContent base_;
    const ReadOnlyLookup& descriptors_;
};

} // namespace Veltor::Testing
