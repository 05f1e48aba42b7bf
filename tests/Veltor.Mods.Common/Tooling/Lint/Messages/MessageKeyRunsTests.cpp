// The message key check's package and map runs over a copy of the sample
// package, with a rule file whose descriptors greet through a marked
// configuration and a map that brings message files of its own.

#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeyCheck.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/MessageKeyMarker.h"

#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MessageKeyRunsTests {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class GreeterConfig final : public ComponentConfig {
public:
    std::string Greeting;
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<GreeterConfig>("GreeterConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Greeting", &GreeterConfig::Greeting)
                                          .Marker(MessageKeyMarker{"Greeting", {}})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Marked, but neither a configuration nor a warhead: no collector reads it.
class PlaqueText final : public Object {
public:
    std::string Caption;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlaqueText>("PlaqueText")
                                          .Field("Caption", &PlaqueText::Caption)
                                          .Marker(MessageKeyMarker{"Caption", {}})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterGreeters(TypeRegistry& registry) {
    registry.Add<GreeterConfig>();
    registry.Add<PlaqueText>();
}

class MessageKeyRunsTest : public ::testing::Test {
protected:
    MessageKeyRunsTest() {
        fs::create_directories(Package());
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", Package(), fs::copy_options::recursive);
        // Three greeters use a key no message file defines, one a defined key.
        ::Veltor::Testing::WriteFileText(Package() / "rules" / "greeters.yaml",
                                         "greeter-c:\n\tGreeter:\n\t\tGreeting: missing-greeting\n"
                                         "greeter-a:\n\tGreeter:\n\t\tGreeting: missing-greeting\n"
                                         "greeter-b:\n\tGreeter:\n\t\tGreeting: missing-greeting\n"
                                         "greeter-d:\n\tGreeter:\n\t\tGreeting: greeting-hello\n");
        ::Veltor::Testing::WriteFileText(Package() / "messages" / "greeters.ftl",
                                         "greeting-hello = Hello\ngreeting-unused = Never\n");
        const fs::path manifest = Package() / "manifest.yaml";
        std::string text = ::Veltor::Testing::ReadFileText(manifest);
        text.replace(text.find("    rules/bodies.yaml\n"), 22, "    rules/bodies.yaml\n    rules/greeters.yaml\n");
        text.replace(text.find("    messages/keys.ftl\n"), 22, "    messages/keys.ftl\n    messages/greeters.ftl\n");
        ::Veltor::Testing::WriteFileText(manifest, text);
    }
    ~MessageKeyRunsTest() override {
        if (sample_.utility != nullptr) CurrentContent::ClearIf(&sample_.utility->ModData());
    }

    fs::path Package() const { return temp_ / "packages" / "sample"; }

    ContentContext& Content() {
        if (sample_.content != nullptr) return *sample_.content;
        sample_.Open(temp_ / "packages", "sample", &RegisterGreeters);
        sample_.utility->Publish();
        sample_.content->LazyValueA(); // the default rules, as the lint run builds them first
        return *sample_.content;
    }

    // A copy of the duel map under another folder, with text put before
    // its rules section and files of its own.
    std::unique_ptr<GridMap> Map(std::string_view folder, std::string_view sections,
                                 const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path target = Package() / "maps" / std::string(folder);
        fs::create_directories(target);
        fs::copy(Package() / "maps" / "duel", target, fs::copy_options::recursive);
        std::string text = ::Veltor::Testing::ReadFileText(target / "map.txt");
        text.replace(text.find("Section1:\n"), 10, std::string(sections) + "Section1:\n");
        ::Veltor::Testing::WriteFileText(target / "map.txt", text);
        for (const auto& [name, content] : files) ::Veltor::Testing::WriteFileText(target / name, content);
        ContentContext& content = Content();
        std::shared_ptr<ContentPackage> package =
            content.Manifest()->Package()->OpenPackage("maps/" + std::string(folder), content.FileSystem());
        EXPECT_NE(package, nullptr);
        return GridMap::Load(content, std::move(package));
    }

    ::Veltor::Testing::TempDirectory temp_;
    Testing::SampleContentCopy sample_;
    ::Veltor::Testing::LintLines lines_;
};

TEST_F(MessageKeyRunsTest, PackageRunWarnsPerUseAndNamesTheUnreadField) {
    MessageKeyCheck::RunPackage(lines_.OnError, lines_.OnWarning, Content());
    // Unused messages only of the file a use draws on (the engine's own
    // code looks up the others'), then every use of the undefined key, in
    // the rules' order.
    EXPECT_EQ(lines_.Warnings,
              (Lines{"Unused message 'greeting-unused' in messages/greeters.ftl.",
                     "The message key 'missing-greeting' is not defined (used by descriptor greeter-c, component "
                     "Greeter, field Greeting).",
                     "The message key 'missing-greeting' is not defined (used by descriptor greeter-a, component "
                     "Greeter, field Greeting).",
                     "The message key 'missing-greeting' is not defined (used by descriptor greeter-b, component "
                     "Greeter, field Greeting)."}));
    EXPECT_EQ(lines_.Errors,
              Lines{"Unchecked message keys: no message key collector reads the field PlaqueText.Caption; read it "
                    "in the message key check or remove its message key marker."});
}

TEST_F(MessageKeyRunsTest, MapRunChecksOnlyAMapWithMessagesOfItsOwn) {
    std::unique_ptr<GridMap> plain = Map("plain", "", {});
    MessageKeyCheck::RunMap(lines_.OnError, lines_.OnWarning, Content(), *plain);
    EXPECT_TRUE(lines_.Warnings.empty());
    EXPECT_TRUE(lines_.Errors.empty());

    std::unique_ptr<GridMap> own =
        Map("own", "Section8: own.ftl\n", {{"own.ftl", "greeting-hello = Hi\nmap-only = Mine\n"}});
    ::Veltor::Testing::LintLines lines;
    MessageKeyCheck::RunMap(lines.OnError, lines.OnWarning, Content(), *own);
    EXPECT_TRUE(lines.Errors.empty());
    // The package's greeters are the map's rules too: the key it defines
    // again is used; the undefined one is warned of per use.
    ASSERT_EQ(lines.Warnings.size(), 4u);
    EXPECT_EQ(lines.Warnings[0], "The message key 'missing-greeting' is not defined (used by descriptor greeter-c, "
                                 "component Greeter, field Greeting).");
    EXPECT_EQ(lines.Warnings[3],
              "The map defines the message key 'greeting-hello' again; the package defines it already.");
}

} // namespace MessageKeyRunsTests
} // namespace Veltor::Common
