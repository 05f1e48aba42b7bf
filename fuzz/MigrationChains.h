#pragma once

// The migration fuzz targets: arbitrary input as the data-tree files of a
// small mod and one of its maps, migrated by a run of the rules of one
// migration path (or by a rule of our own that uses every node operation):
// the parts, split at zero bytes, are an entity rules file, a weapons file,
// a sequences file, a layout file, the map's description and a rules file
// of the map. Each rule runs over the mod and over the map, and the files it
// changed are saved, so the next rule meets what the one before it left. A
// run ends normally or with the errors the data-tree text documents, a file
// the map names but lacks, or text that cannot be written back; anything
// else is a fault. A path's rules are split between targets of their own,
// so that each input goes through a dozen rules at most.

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Fuzzing::MigrationChains {

using namespace Veltor::Common;

// The files the input fills, inside the package; each is listed by the
// manifest in the list of its kind.
constexpr std::array<std::string_view, 4> ModFiles = {"rules/fuzz.yaml", "rules/fuzz-weapons.yaml",
                                                      "sequences/fuzz.yaml", "layouts/fuzz.yaml"};

// A sequence may ask for a tile set that the manifest's name tables lack
// (KeyNotFoundError).
using MigrationErrors =
    Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError, FileNotFoundError, KeyNotFoundError>>;

// The per-tile-set name tables of the sequence name rule, for the sample's
// one tile set and one that a sequence can map it to.
constexpr std::string_view SequenceNameSettings = "SequenceNameSettings:\n"
                                                  "    Suffix: .fz\n"
                                                  "    TilesetExtensions:\n"
                                                  "        sample: .sam\n"
                                                  "        other: .oth\n"
                                                  "    TilesetCodes:\n"
                                                  "        sample: S\n"
                                                  "        other: O\n";

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Every node operation on every entry it is given.
class ExercisingRule final : public MigrationRule {
public:
    std::string Name() const override { return "exercising"; }
    std::string Description() const override { return "Uses every node operation."; }
    const TypeInfo& Type() const override { return MigrationRule::StaticType(); }

    Generator<std::string> BeforeMigration(ContentContext&) override {
        seen_.clear();
        co_return;
    }
    Generator<std::string> AfterMigration(ContentContext&) override {
        co_yield MigrationNodeOps::FormatMigrationMessages(seen_, 1, "-");
        seen_.clear();
    }
    Generator<std::string> MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) override {
        return Edit(node);
    }
    Generator<std::string> MigrateWeaponNode(ContentContext&, MutableTextEntry& node) override { return Edit(node); }
    Generator<std::string> MigrateSequenceNode(ContentContext&, MutableTextEntry& node) override { return Edit(node); }
    Generator<std::string> MigrateLayoutNode(ContentContext&, MutableTextEntry& node) override { return Edit(node); }
    Generator<std::string> MigrateMapEntityNode(ContentContext&, MutableTextEntry& node) override { return Edit(node); }

private:
    Generator<std::string> Edit(MutableTextEntry& node) {
        if (!node.Key.View().starts_with("Z")) co_return;
        seen_.emplace_back(node.Key.View());
        MigrationNodeOps::ReplaceChildKeys(node, "A", "B", true, true);
        MigrationNodeOps::DeleteChildrenByKey(node, "C", true, true);
        for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKeyContaining(node, "D", false, true))
            MigrationNodeOps::AppendValueChild(*child, "E", int32_t{1});
        if (MutableTextEntry* last = MigrationNodeOps::LastChildWithKey(node, "F", true)) {
            static_cast<void>(MigrationNodeOps::ValueAs<int32_t>(*last));
            MigrationNodeOps::SetValueText(*last, SharedText("0"));
        }
        std::vector<MutableTextEntry>& children = node.Node.Children;
        if (children.size() >= 2 && children.front().Key && !MigrationNodeOps::HasRemovalMark(children.front()))
            MigrationNodeOps::TransferChildWithKey(&children.front(), node, children.back(), "G", true, false);
        co_yield "edited " + std::string(node.Key.View());
    }

    std::vector<std::string> seen_;
};

struct MigrationChainFixture {
    MigrationChainFixture() {
        Fuzzing::PreferMemoryTempFolder();
        temp = std::make_unique<::Veltor::Testing::TempDirectory>();
        const std::filesystem::path package = temp->Path() / "packages" / "sample";
        std::filesystem::create_directories(package);
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample", package,
                              std::filesystem::copy_options::recursive);
        for (std::string_view file : ModFiles) WriteText(package / file, "");
        std::string manifest = ReadText(package / "manifest.yaml");
        // Each list holds the input's file alone, and the chrome list
        // nothing: every rule reads only what the input wrote, not the
        // sample's own files (which are the same for every input).
        const std::pair<std::string_view, std::string_view> lists[] = {{"FileList04:\n", ModFiles[0]},
                                                                       {"FileList13:\n", ModFiles[1]},
                                                                       {"FileList05:\n", ModFiles[2]},
                                                                       {"LayoutFiles:\n", ModFiles[3]},
                                                                       {"FileList08:\n", ""}};
        for (const auto& [list, file] : lists) {
            const std::size_t start = manifest.find(list);
            std::size_t end = start + list.size();
            while (manifest.compare(end, 4, "    ") == 0) end = manifest.find('\n', end) + 1;
            manifest.replace(start, end - start,
                             file.empty() ? std::string() : std::string(list) + "    " + std::string(file) + "\n");
        }
        // Nor the sample's maps: the map under migration is the input's.
        std::filesystem::remove_all(package / "maps");
        std::filesystem::create_directories(package / "maps");
        WriteText(package / "manifest.yaml", manifest + std::string(SequenceNameSettings));
        map = temp->Path() / "map";
        std::filesystem::create_directories(map);
        WriteText(map / "map.txt", "");
        std::filesystem::create_directories(temp->Path() / "work");
        std::filesystem::current_path(temp->Path() / "work");
        sample.Open(temp->Path() / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view) {});
        paths = MigrationPathTable::Build(*sample.content->Creator());
        packagePath = package;
    }

    std::unique_ptr<::Veltor::Testing::TempDirectory> temp;
    Common::Testing::SampleContentCopy sample;
    std::filesystem::path packagePath;
    std::filesystem::path map;
    std::vector<MigrationPath> paths;
    ExercisingRule exercising;
};

inline MigrationChainFixture& Fixture() {
    static MigrationChainFixture fixture;
    return fixture;
}

// Only the files the input made are written back: the sample's own stay as
// they are for the next input.
inline MigrationFileSet InputFiles(const MigrationFileSet& files) {
    MigrationFileSet ours;
    for (const MigrationFile& file : files) {
        bool made = file.FileName == MigrationRunner::MapFileName || file.FileName == "own.yaml";
        for (std::string_view name : ModFiles) made = made || file.FileName == name;
        if (made) ours.Add(file);
    }
    return ours;
}

// LLVMFuzzerInitialize of every target: room for whole files, and the
// package made before the first input.
inline void Prepare(int* argc, char*** argv) {
    AllowInputsUpTo(argc, argv, LargeInput);
    Fixture();
}

// The input through the rules of the path from slot `first` on, `count` of
// them (those the path holds), and through the exercising rule when asked.
inline void Run(const uint8_t* data, std::size_t size, std::size_t path, std::size_t first, std::size_t count,
                bool exercise) {
    MigrationChainFixture& fixture = Fixture();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::string_view file : ModFiles) WriteText(fixture.packagePath / file, TakePart(rest));
    WriteText(fixture.map / "map.txt", TakePart(rest));
    WriteText(fixture.map / "own.yaml", TakePart(rest));

    std::vector<MigrationRule*> rules;
    if (path < fixture.paths.size()) {
        const std::vector<std::shared_ptr<MigrationRule>>& all = fixture.paths[path].Rules;
        for (std::size_t i = first; i < std::min(all.size(), first + count); ++i) rules.push_back(all[i].get());
    }
    if (exercise) rules.push_back(&fixture.exercising);

    ContentContext& content = *fixture.sample.content;
    const MigrationRunner runner([](std::string_view) {});
    const auto map = std::dynamic_pointer_cast<WritableContentPackage>(
        RequireMapPackageAtPath(fixture.map.string(), content.FileSystem()));
    Check(map != nullptr);
    for (MigrationRule* rule : rules) {
        MigrationRunner::ExternalNames external;
        MigrationFileSet files;
        // A run that raised hands out nothing to save.
        if (!Attempt<MigrationErrors>([&] { runner.MigrateModContent(content, *rule, files, external); }))
            Check(files.Empty());
        Attempt<MigrationErrors>([&] { runner.SaveChangedFiles(InputFiles(files)); });
        if (!Attempt<MigrationErrors>([&] { runner.MigrateMapPackage(content, map, *rule, files, external); }))
            Check(files.Empty());
        Attempt<MigrationErrors>([&] { runner.SaveChangedFiles(InputFiles(files)); });
    }
}

} // namespace Veltor::Fuzzing::MigrationChains
