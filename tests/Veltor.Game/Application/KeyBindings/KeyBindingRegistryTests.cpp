#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace KeyBindingRegistryTests {

using ChordTable = KeyBindingRegistry::ChordTable;

const std::map<std::string, std::string> Files = {
    {"bindings.yaml", "SelectAll: A Ctrl\n"
                      "\tDescription: Select every unit\n"
                      "\tCategories: Selection, Interface\n"
                      "\tContexts: World\n"
                      "Chat: A Ctrl\n"
                      "\tContexts: world, Chat\n"
                      "Pause: P\n"
                      "\tContexts: Menu\n"
                      "Lobby: P\n"
                      "\tContexts: Lobby\n"
                      "Stop: S\n"
                      "\tContexts: World\n"
                      "\tReadonly: true\n"
                      "Map: M\n"
                      "\tPlatform:\n"
                      "\t\tMacOS: M Meta\n"
                      "Unbound:\n"
                      "\tContexts: World\n"
                      "AlsoUnbound:\n"
                      "\tContexts: World\n"},
    {"mod.yaml", "Pause: F9\n"
                 "Extra: E\n"},
    {"bad.yaml", "Broken: A Sideways\n"},
};

class KeyBindingRegistryTest : public ::testing::Test {
protected:
    KeyBindingRegistryTest() { fileSystem_.Mount(Testing::Package("bindings", Files)); }
    ~KeyBindingRegistryTest() override { PlatformPaths::ResetForTesting(); }

    std::unique_ptr<KeyBindingRegistry> Load(ChordTable* overrides,
                                             std::vector<std::string> files = {"bindings.yaml", "mod.yaml"}) {
        return std::make_unique<KeyBindingRegistry>(fileSystem_, overrides, files);
    }

    static const KeyBindingDefinition& Definition(const KeyBindingRegistry& registry, std::string_view name) {
        for (const KeyBindingDefinition* definition : registry.Definitions())
            if (definition->Name() == name) return *definition;
        throw KeyNotFoundError(std::string(name));
    }

    static void ExpectChord(KeyChord actual, KeyChord expected) {
        EXPECT_TRUE(actual.SameAs(expected)) << actual.ToString() << " is not " << expected.ToString();
    }

    ContentFileSystem fileSystem_{"test", nullptr, {}};
};

TEST_F(KeyBindingRegistryTest, DefinitionsInFileOrderWithTheirFields) {
    auto registry = Load(nullptr);
    std::vector<std::string> names;
    for (const KeyBindingDefinition* definition : registry->Definitions()) names.push_back(definition->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"SelectAll", "Chat", "Pause", "Lobby", "Stop", "Map", "Unbound",
                                               "AlsoUnbound", "Extra"}));

    const KeyBindingDefinition& selectAll = Definition(*registry, "SelectAll");
    EXPECT_EQ(selectAll.Description(), "Select every unit");
    EXPECT_EQ(selectAll.Categories(), (std::set<std::string>{"Interface", "Selection"}));
    EXPECT_EQ(selectAll.Contexts(), (std::set<std::string>{"world"}));
    ExpectChord(selectAll.DefaultChord(), KeyChord(Keycode::A, ModifierKeys::Ctrl));
    EXPECT_FALSE(selectAll.IsReadOnly());

    const KeyBindingDefinition& pause = Definition(*registry, "Pause");
    EXPECT_EQ(pause.Description(), KeyBindingDefinition::DefaultDescription);
    EXPECT_TRUE(pause.Categories().empty());
    // The later file overrides the earlier one.
    ExpectChord(pause.DefaultChord(), KeyChord(Keycode::F9));
    EXPECT_TRUE(Definition(*registry, "Stop").IsReadOnly());
    EXPECT_FALSE(Definition(*registry, "Unbound").DefaultChord().IsValid());
}

TEST_F(KeyBindingRegistryTest, SameChordInASharedContextFlagsBoth) {
    auto registry = Load(nullptr, {"bindings.yaml"});
    // "World" and "world" are one context.
    EXPECT_TRUE(Definition(*registry, "SelectAll").HasConflict());
    EXPECT_TRUE(Definition(*registry, "Chat").HasConflict());
    EXPECT_EQ(registry->FindConflict(Definition(*registry, "SelectAll"), KeyChord(Keycode::A, ModifierKeys::Ctrl)),
              &Definition(*registry, "Chat"));
    // P in Menu and P in Lobby do not meet; unbound chords never conflict.
    EXPECT_FALSE(Definition(*registry, "Pause").HasConflict());
    EXPECT_FALSE(Definition(*registry, "Lobby").HasConflict());
    EXPECT_FALSE(Definition(*registry, "Unbound").HasConflict());
    EXPECT_FALSE(Definition(*registry, "AlsoUnbound").HasConflict());
}

TEST_F(KeyBindingRegistryTest, SetWritesOverridesAndRecomputesConflicts) {
    ChordTable overrides;
    auto registry = Load(&overrides);
    KeyChordRef chat = registry->Get("Chat");

    registry->Set("Chat", KeyChord(Keycode::Return));
    ExpectChord(chat.GetValue(), KeyChord(Keycode::Return));
    ASSERT_TRUE(overrides.Contains("Chat"));
    ExpectChord(overrides.Get("Chat"), KeyChord(Keycode::Return));
    EXPECT_FALSE(Definition(*registry, "Chat").HasConflict());
    EXPECT_FALSE(Definition(*registry, "SelectAll").HasConflict());

    // Back to the default: the override goes and the conflict is back.
    registry->Set("Chat", KeyChord(Keycode::A, ModifierKeys::Ctrl));
    EXPECT_FALSE(overrides.Contains("Chat"));
    EXPECT_TRUE(Definition(*registry, "Chat").HasConflict());
    EXPECT_TRUE(Definition(*registry, "SelectAll").HasConflict());

    // Moving a binding onto a chord in use flags the other side too, and
    // moving it away clears both.
    EXPECT_FALSE(Definition(*registry, "Stop").HasConflict());
    registry->Set("Unbound", KeyChord(Keycode::S));
    EXPECT_TRUE(Definition(*registry, "Unbound").HasConflict());
    EXPECT_TRUE(Definition(*registry, "Stop").HasConflict());
    ASSERT_TRUE(overrides.Contains("Unbound"));
    // Unbound again is its default: no override is left behind.
    registry->Set("Unbound", KeyChord::Invalid);
    EXPECT_FALSE(overrides.Contains("Unbound"));
    EXPECT_FALSE(Definition(*registry, "Unbound").HasConflict());
    EXPECT_FALSE(Definition(*registry, "Stop").HasConflict());
    // Without a context a binding meets no other.
    registry->Set("Extra", KeyChord(Keycode::S));
    EXPECT_FALSE(Definition(*registry, "Extra").HasConflict());
}

TEST_F(KeyBindingRegistryTest, OverridesFromTheSettingsApplyExceptToReadOnlyOrUnknownNames) {
    ChordTable overrides;
    overrides.Set("SelectAll", KeyChord(Keycode::Q, ModifierKeys::Ctrl));
    overrides.Set("Stop", KeyChord(Keycode::X));
    overrides.Set("Gone", KeyChord(Keycode::G));
    auto registry = Load(&overrides);

    ExpectChord(registry->Get("SelectAll").GetValue(), KeyChord(Keycode::Q, ModifierKeys::Ctrl));
    EXPECT_FALSE(Definition(*registry, "SelectAll").HasConflict());
    EXPECT_FALSE(Definition(*registry, "Chat").HasConflict());
    ExpectChord(registry->Get("Stop").GetValue(), KeyChord(Keycode::S));

    registry->Set("Stop", KeyChord(Keycode::Y));
    ExpectChord(registry->Get("Stop").GetValue(), KeyChord(Keycode::S));
    ExpectChord(overrides.Get("Stop"), KeyChord(Keycode::X));
    // The settings keep what the registry does not use.
    EXPECT_TRUE(overrides.Contains("Gone"));
    EXPECT_EQ(overrides.Count(), 3u);
}

// The user settings keep a chord as two numbers: what the registry writes
// there reads back through a settings file as the same chord.
TEST_F(KeyBindingRegistryTest, TheUserSettingsTableKeepsRebindingsThroughTheSettingsFile) {
    const Testing::TempDirectory folder;
    const std::filesystem::path file = folder.Path() / "settings.yaml";
    {
        UserSettings settings(file, LaunchArguments());
        settings.Overrides.Set("Gone", Int2Pair(7, 0));
        KeyBindingRegistry registry(fileSystem_, &settings.Overrides,
                                    std::vector<std::string>{"bindings.yaml", "mod.yaml"});
        registry.Set("Chat", KeyChord(Keycode::Return, ModifierKeys::Shift));
        registry.Set("Stop", KeyChord(Keycode::X));
        registry.Set("Pause", KeyChord(Keycode::F9));
        EXPECT_EQ(settings.Overrides.Count(), 2u) << "the read-only and the default key leave no entry";
        settings.Save();
    }
    UserSettings settings(file, LaunchArguments());
    KeyBindingRegistry registry(fileSystem_, &settings.Overrides,
                                std::vector<std::string>{"bindings.yaml", "mod.yaml"});
    ExpectChord(registry.Get("Chat").GetValue(), KeyChord(Keycode::Return, ModifierKeys::Shift));
    ExpectChord(registry.Get("Stop").GetValue(), KeyChord(Keycode::S));
    ExpectChord(registry.Get("SelectAll").GetValue(), KeyChord(Keycode::A, ModifierKeys::Ctrl));
    EXPECT_FALSE(Definition(registry, "SelectAll").HasConflict());
    // Back to its default, a key leaves the table; another name stays.
    registry.Set("Chat", KeyChord(Keycode::A, ModifierKeys::Ctrl));
    EXPECT_FALSE(settings.Overrides.Contains("Chat"));
    EXPECT_TRUE(settings.Overrides.Contains("Gone"));
}

TEST_F(KeyBindingRegistryTest, GetOfAnUndefinedNameReadsItAsAChord) {
    auto registry = Load(nullptr);
    ExpectChord(registry->Get("F5 Ctrl").GetValue(), KeyChord(Keycode::F5, ModifierKeys::Ctrl));
    EXPECT_FALSE(registry->Get("NoSuchBinding").GetValue().IsValid());
    registry->Set("F5 Ctrl", KeyChord(Keycode::A));
    ExpectChord(registry->Get("F5 Ctrl").GetValue(), KeyChord(Keycode::F5, ModifierKeys::Ctrl));

    // A reference outlives the registry.
    KeyChordRef pause = registry->Get("Pause");
    registry->Set("Pause", KeyChord(Keycode::Pause));
    registry.reset();
    ExpectChord(pause.GetValue(), KeyChord(Keycode::Pause));
}

TEST_F(KeyBindingRegistryTest, ThePlatformsChordReplacesTheDefault) {
    PlatformPaths::SetPlatformOverride(PlatformKind::MacOS);
    ExpectChord(Load(nullptr)->Get("Map").GetValue(), KeyChord(Keycode::M, ModifierKeys::Meta));
    PlatformPaths::SetPlatformOverride(PlatformKind::Unix);
    ExpectChord(Load(nullptr)->Get("Map").GetValue(), KeyChord(Keycode::M));
}

TEST_F(KeyBindingRegistryTest, BadFilesAreErrors) {
    EXPECT_THROW(Load(nullptr, {"bad.yaml"}), ContentError);
    EXPECT_THROW(Load(nullptr, {"bindings.yaml", "missing.yaml"}), FileNotFoundError);
}

TEST(KeyBindingDefinitionTest, BadValuesNameTheBinding) {
    std::vector<TextEntry> entries = ParseTextString("Jump: J\n\tReadonly: maybe\n", "keys.yaml", true);
    try {
        KeyBindingDefinition definition("Jump", entries[0].Node());
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Jump"), std::string::npos) << error.what();
    }
}

} // namespace KeyBindingRegistryTests
} // namespace Veltor
