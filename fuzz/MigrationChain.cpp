// Arbitrary input as the data-tree files of a small mod and one of its maps,
// migrated by every rule of the path table and a rule of our own that uses
// every node operation: the parts, split at zero bytes, are an entity rules
// file, a weapons file, a sequences file, a layout file, the map's
// description and a rules file of the map. Each rule runs over the mod and
// over the map, and the files it changed are saved. A run ends normally or
// with the errors the data-tree text documents, a file the map names but
// lacks, or text that cannot be written back; anything else is a fault.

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

namespace {

using namespace Veltor;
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

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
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
        const std::pair<std::string_view, std::string_view> lists[] = {{"FileList04:\n", ModFiles[0]},
                                                                       {"FileList13:\n", ModFiles[1]},
                                                                       {"FileList05:\n", ModFiles[2]},
                                                                       {"LayoutFiles:\n", ModFiles[3]}};
        for (const auto& [list, file] : lists)
            manifest.replace(manifest.find(list), list.size(), std::string(list) + "    " + std::string(file) + "\n");
        WriteText(package / "manifest.yaml", manifest + std::string(SequenceNameSettings));
        map = temp->Path() / "map";
        std::filesystem::create_directories(map);
        WriteText(map / "map.txt", "");
        std::filesystem::create_directories(temp->Path() / "work");
        std::filesystem::current_path(temp->Path() / "work");
        sample.Open(temp->Path() / "packages", "sample", nullptr);
        sample.utility->SetLineSink([](std::string_view) {});
        for (MigrationPath& path : MigrationPathTable::Build(*sample.content->Creator()))
            for (std::shared_ptr<MigrationRule>& rule : path.Rules) rules.push_back(std::move(rule));
        rules.push_back(std::make_shared<ExercisingRule>());
        packagePath = package;
    }

    std::unique_ptr<::Veltor::Testing::TempDirectory> temp;
    Common::Testing::SampleContentCopy sample;
    std::filesystem::path packagePath;
    std::filesystem::path map;
    std::vector<std::shared_ptr<MigrationRule>> rules;
};

MigrationChainFixture& Fixture() {
    static MigrationChainFixture fixture;
    return fixture;
}

// Only the files the input made are written back: the sample's own stay as
// they are for the next input.
MigrationFileSet InputFiles(const MigrationFileSet& files) {
    MigrationFileSet ours;
    for (const MigrationFile& file : files) {
        bool made = file.FileName == MigrationRunner::MapFileName || file.FileName == "own.yaml";
        for (std::string_view name : ModFiles) made = made || file.FileName == name;
        if (made) ours.Add(file);
    }
    return ours;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MigrationChainFixture& fixture = Fixture();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::string_view file : ModFiles) WriteText(fixture.packagePath / file, Fuzzing::TakePart(rest));
    WriteText(fixture.map / "map.txt", Fuzzing::TakePart(rest));
    WriteText(fixture.map / "own.yaml", Fuzzing::TakePart(rest));

    ContentContext& content = *fixture.sample.content;
    const MigrationRunner runner([](std::string_view) {});
    const auto map = std::dynamic_pointer_cast<WritableContentPackage>(
        RequireMapPackageAtPath(fixture.map.string(), content.FileSystem()));
    Fuzzing::Check(map != nullptr);
    for (const std::shared_ptr<MigrationRule>& rule : fixture.rules) {
        MigrationRunner::ExternalNames external;
        MigrationFileSet files;
        // A run that raised hands out nothing to save.
        if (!Fuzzing::Attempt<MigrationErrors>([&] { runner.MigrateModContent(content, *rule, files, external); }))
            Fuzzing::Check(files.Empty());
        Fuzzing::Attempt<MigrationErrors>([&] { runner.SaveChangedFiles(InputFiles(files)); });
        if (!Fuzzing::Attempt<MigrationErrors>([&] { runner.MigrateMapPackage(content, map, *rule, files, external); }))
            Fuzzing::Check(files.Empty());
        Fuzzing::Attempt<MigrationErrors>([&] { runner.SaveChangedFiles(InputFiles(files)); });
    }
    return 0;
}
