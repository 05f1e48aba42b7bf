#pragma once

// The user's preferences: six sections and an override table, read from one
// settings file in the data-tree text format and written back with the
// user's own comments, blank lines and unknown entries kept. Only values that
// differ from a fresh section's are stored.
//
//     Player:
//         Name: Ada
//     Graphics:
//         # a comment of the user's
//         MaxFramerate: 120
//     Overrides:
//         Speed: 2,1
//
// Each section is a top-level entry under its key, holding the section's
// fields by name. Launch arguments "<section key>.<field>=value" (for example
// "Graphics.MaxFramerate=30") win over the file for this run only: while a
// field still has its launch value, saving writes the value the file gave
// it; once the player changes it, the player's value is saved.
//
// A value that does not convert never stops the loading: the field keeps its
// default, the value is named (file and line) in ValueProblems and the log,
// and its line stays in the file until the player sets the field. A file
// that is not data-tree text (a line indented two levels deeper than the one
// before it, a key twice in one section, or bytes that are no UTF-8 text)
// raises a ContentError naming the file and line.
//
// With a mod section file, the server section is read from and written to
// that file alone, and a server section in the main file is ignored.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class UserSettings {
public:
    // A content override: two int32 values, written "X,Y".
    using OverrideValue = Int2Pair;
    using OverrideTable = OrderedMap<std::string, OverrideValue>;

    static constexpr std::string_view FileName = "settings.yaml";
    static constexpr std::string_view PlayerKey = "Player";
    static constexpr std::string_view GameKey = "Game";
    static constexpr std::string_view SoundKey = "Sound";
    static constexpr std::string_view GraphicsKey = "Graphics";
    static constexpr std::string_view ServerKey = "Hosting";
    static constexpr std::string_view DebugKey = "Debug";
    static constexpr std::string_view OverridesKey = "Overrides";
    // Between the section key and the field name of a launch override key.
    static constexpr std::string_view LaunchKeySeparator = ".";
    // The launch argument that names the settings file.
    static constexpr std::string_view PathLaunchKey = "SettingsFile";
    // After the player's name in SanitizeServerName.
    static constexpr std::string_view DefaultNameSuffix = "'s Game";
    static constexpr std::string_view LogChannel = "debug";

    // Without a mod section file.
    UserSettings(std::filesystem::path path, const LaunchArguments& arguments);
    // With the server section in its own file.
    UserSettings(std::filesystem::path path, std::filesystem::path modSectionPath, const LaunchArguments& arguments);
    // Creates the sections with their defaults, loads the file (and, with the
    // mod flag, the mod section file) and applies the launch overrides. With
    // the mod flag the two paths must be distinct (CheckDistinctPaths), since
    // saving would otherwise write one file over the other.
    UserSettings(std::filesystem::path path, std::optional<std::filesystem::path> modSectionPath,
                 const LaunchArguments& arguments, bool modFlag);

    // Sections refers to the members.
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    PlayerSettings Player;
    GameSettings Game;
    SoundSettings Sound;
    GraphicsSettings Graphics;
    ServerSettingsSection Server;
    DebugSettings Debug;
    // The entries of the file's Overrides section, in file order.
    OverrideTable Overrides;

    const std::filesystem::path& Path() const noexcept { return path_; }
    // Set only with the mod flag.
    const std::optional<std::filesystem::path>& ModSectionPath() const noexcept { return modSectionPath_; }
    // The six sections under their keys: Player, Game, Sound, Graphics,
    // Hosting, Debug.
    const OrderedMap<std::string, SettingsSection*>& Sections() const noexcept { return sections_; }
    // The launch arguments the settings were made with.
    const LaunchArguments& Launch() const noexcept { return launch_; }
    // The settings file (and the mod section file) as last read or written.
    const std::vector<TextEntry>& FileEntries() const noexcept { return fileEntries_; }
    const std::vector<TextEntry>& ModFileEntries() const noexcept { return modFileEntries_; }
    // One line per value of the files that did not convert, as
    // "<file>:<line>: ...", in reading order.
    const std::vector<std::string>& ValueProblems() const noexcept { return valueProblems_; }

    // Reads the settings file, when it exists, into the sections and the
    // override table; skipServer leaves the server section alone. Unknown
    // entries are kept for writing back. A section entry may appear more than
    // once; each is read in file order.
    void Load(bool skipServer);
    // Reads the server section from the mod section file, when it exists.
    void LoadModSection();
    // Writes the settings file (without the server section when there is a
    // mod section file) and the mod section file, each in one step
    // (WriteFileAtomically), creating missing folders. ArgumentError, before
    // anything is written, for a value the data-tree text cannot carry.
    void Save();

    // Fills the section from the node's children by field name. A value that
    // does not convert (whichever conversion refuses it) leaves its field at
    // the section's default and logs one line (ConversionFallback).
    static void LoadSection(const TextNode& node, SettingsSection& section);
    // A value that did not convert: its field, its key and a line naming
    // its place, "<file>:<line>: ...".
    struct ValueProblem {
        const FieldInfo* Field = nullptr;
        std::string Key;
        std::string Text;
    };
    // The same, adding each value that did not convert to problems.
    static void LoadSection(const TextNode& node, SettingsSection& section, std::vector<ValueProblem>& problems);
    // The value of the field named `fieldName` in `defaults`, in a box, for a
    // text that did not convert to `type`; logs one line naming the text, the
    // field, the type and the default. InvalidOperationError when `defaults`
    // has no such field of that type.
    static FieldValue ConversionFallback(const Object& defaults, std::optional<std::string_view> text,
                                         const FieldValueType& type, std::string_view fieldName);

    // The name without the forbidden characters; when nothing but white space
    // is left, the player's sanitised name followed by DefaultNameSuffix.
    std::string SanitizeServerName(std::string_view name) const;
    // The same for the given player name (sanitised first).
    static std::string SanitizeServerName(std::string_view name, std::string_view playerName);

    // ArgumentError naming the parameter when either path is empty or white
    // space, or (naming otherPath) when both name the same file.
    static void CheckDistinctPaths(const std::filesystem::path& path, const std::filesystem::path& otherPath);

    // FileName in the support directory.
    static std::string DefaultPath();
    // The launch argument PathLaunchKey when it is not blank, else DefaultPath.
    static std::string PathFromLaunchArguments(const LaunchArguments& arguments);

private:
    using SectionList = std::vector<std::pair<std::string_view, SettingsSection*>>;

    // A field a launch argument set: its text before (the file's or the
    // default) and after.
    struct LaunchedField {
        const SettingsSection* Section = nullptr;
        const FieldInfo* Field = nullptr;
        std::string FileText;
        std::string LaunchText;
    };

    void LoadOverrides(const TextEntry& entry);
    void ApplyLaunchValues();
    std::vector<TextEntry> WriteFile(const std::filesystem::path& path, const std::vector<TextEntry>& entries,
                                     const SectionList& sections, bool withOverrides) const;

    std::filesystem::path path_;
    std::optional<std::filesystem::path> modSectionPath_;
    OrderedMap<std::string, SettingsSection*> sections_;
    LaunchArguments launch_;
    std::vector<TextEntry> fileEntries_;
    std::vector<TextEntry> modFileEntries_;
    // Overrides entries whose value did not convert: kept as they were and
    // written back, so that a typo costs the user nothing.
    std::vector<TextEntry> rejectedOverrides_;
    // The fields that still hold their launch value, and what to save for
    // them instead.
    std::vector<LaunchedField> launched_;
    std::vector<std::string> valueProblems_;
    // Fields whose file value did not convert: their lines are written back
    // as they were while the field keeps its default.
    std::vector<std::pair<const SettingsSection*, ValueProblem>> rejectedValues_;

    void LoadCheckedSection(const TextNode& node, SettingsSection& section);
    bool KeepsRejectedValue(const SettingsSection* section, std::string_view key) const;
};

} // namespace Veltor
