/*
 * Reads the settings file into six sections and a set of overrides, lays the launch words over
 * them, and saves only what differs from the defaults. The constructor fixes the order: the main
 * file, then the mod's server file, then the launch words, so that the last one wins. The parsed
 * entries are kept, and Save edits a copy of them, so lines this code does not know survive.
 * Rejected values, rejected overrides and launch values are remembered from loading until saving,
 * because each of them changes what may be written.
 */
#include "Veltor.Game/Settings/UserSettings.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Settings/LaunchOverrides.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <typeindex>
#include <typeinfo>
#include <system_error>

namespace Veltor {

namespace {

// Settings files carry secrets (the hosted game's password).
constexpr uint32_t OwnerOnlyMode = 0600;

// The error_code form does not throw; a path that cannot be checked counts as absent.
bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Bytes that are no UTF-8 text would be read as replacement characters and
// written back as such: the file is refused at the first line that holds
// them, so that it is kept and cut like any other damaged file.
void RequireUtf8Text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that does not open is left to the parser, which opens it next.
    if (!file) return;
    std::string line;
    for (int32_t number = 1; std::getline(file, line); ++number)
        if (!IsValidUtf8(line))
            throw ContentError(
                fmt::format("{}:{}: the line holds bytes that are no UTF-8 text.", path.string(), number));
}

std::vector<TextEntry> ParseSettingsFile(const std::filesystem::path& path) {
    RequireUtf8Text(path);
    // Comments and blank lines are kept, so that saving writes them back.
    return ParseTextFile(path, false);
}

void CreateFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (folder.empty()) return;
    std::error_code error;
    // A folder that exists already is no error, so the error code is tested and not the returned
    // bool.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw IoError(fmt::format("Could not create the folder '{}': {}", folder.string(), error.message()),
                      error.value());
}

std::optional<std::string_view> ValueTextOf(const TextNode& node, std::string_view key) {
    const TextEntry* child = node.EntryWithKey(key);
    // A missing key and a key without a value both give no text. The view that is returned
    // otherwise points into the node, which must outlive it.
    if (child == nullptr || !child->Node().Value()) return std::nullopt;
    return child->Node().Value().View();
}

// The settings and their launch words take every switch word (on/off,
// true/false, 1/0) for a Boolean, where the content's rules take true and
// false only: stores the value and answers true for such a word.
bool StoreSwitchWord(const FieldValueType& type, std::optional<std::string_view> text, void* value) {
    // The type is checked before the cast of the untyped pointer below. "on" is stored as true for
    // AllowSpectators, but the same word for Port answers false and is left to the caller.
    if (type.CppType != std::type_index(typeid(bool)) || !text || value == nullptr) return false;
    const std::optional<bool> parsed = ParseSwitchWord(*text);
    if (!parsed) return false;
    *static_cast<bool*>(value) = *parsed;
    return true;
}

// The first entry of a repeated key is the one that takes the values. The reference is good until
// the vector next grows, so WriteFile asks for it anew for each section.
MutableTextEntry& FirstOrAppended(std::vector<MutableTextEntry>& entries, std::string_view key) {
    for (MutableTextEntry& entry : entries)
        if (entry.Key == key) return entry;
    return entries.emplace_back(SharedText(key), MutableTextNode(), SharedText());
}

void RemoveChildren(MutableTextNode& node, std::string_view key) {
    std::erase_if(node.Children, [&](const MutableTextEntry& child) { return child.Key == key; });
}

} // namespace

UserSettings::UserSettings(std::filesystem::path path, const LaunchArguments& arguments)
    : UserSettings(std::move(path), std::nullopt, arguments, false) {}

UserSettings::UserSettings(std::filesystem::path path, std::filesystem::path modSectionPath,
                           const LaunchArguments& arguments)
    : UserSettings(std::move(path), std::optional(std::move(modSectionPath)), arguments, true) {}

// The flag decides, not the path: with the flag a path is required, and without it a given path is
// ignored and the server section stays in the main file.
UserSettings::UserSettings(std::filesystem::path path, std::optional<std::filesystem::path> modSectionPath,
                           const LaunchArguments& arguments, bool modFlag)
    : path_(std::move(path)), launch_(arguments.Clone()) {
    if (modFlag) {
        if (!modSectionPath)
            throw ArgumentNullError("modSectionPath", "A mod section file is needed with the mod flag.");
        // Save writes the main file and then the mod file. If both were one file, the second write
        // would replace the first and the other sections would be lost.
        CheckDistinctPaths(path_, *modSectionPath);
        modSectionPath_ = std::move(modSectionPath);
    }
    // The list holds pointers to this object's own members, so they are good only while the object
    // stays where it is. It must be filled before Load, which finds each section through it.
    sections_.Add(std::string(PlayerKey), &Player);
    sections_.Add(std::string(GameKey), &Game);
    sections_.Add(std::string(SoundKey), &Sound);
    sections_.Add(std::string(GraphicsKey), &Graphics);
    sections_.Add(std::string(ServerKey), &Server);
    sections_.Add(std::string(DebugKey), &Debug);

    // Launch words come last so that they win over both files, and so that the value noted as the
    // file's is the one really loaded.
    Load(modFlag);
    if (modFlag) LoadModSection();
    ApplyLaunchValues();
}

void UserSettings::Load(bool skipServer) {
    fileEntries_.clear();
    Overrides.Clear();
    rejectedOverrides_.clear();
    valueProblems_.clear();
    rejectedValues_.clear();
    // A missing file is the normal first start: the sections keep the defaults of their
    // constructors.
    if (!FileExists(path_)) return;
    fileEntries_ = ParseSettingsFile(path_);
    const TextEntry* overrides = nullptr;
    for (const TextEntry& entry : fileEntries_) {
        if (!entry.Key()) continue;
        std::string_view key = entry.Key().View();
        // Only the first overrides entry is read, and WriteFile likewise rewrites the first. The
        // pointer leads into fileEntries_, which must not change before LoadOverrides has run.
        if (key == OverridesKey && overrides == nullptr) overrides = &entry;
        // The server section comes from the mod's file then. The main file's own entry is not
        // read, but it stays in fileEntries_ and is written back untouched.
        if (skipServer && key == ServerKey) continue;
        if (SettingsSection* const* section = sections_.Find(key)) LoadCheckedSection(entry.Node(), **section);
    }
    if (overrides != nullptr) LoadOverrides(*overrides);
}

void UserSettings::LoadOverrides(const TextEntry& entry) {
    for (const TextEntry& child : entry.Node().Children()) {
        if (!child.Key()) continue;
        std::string_view key = child.Key().View();
        const SharedText& text = child.Node().Value();
        // Each override is tried on its own, so one that does not parse does not stop the rest.
        try {
            Overrides.Set(std::string(key),
                          TypedObjectLoader::ParseFieldValueAs<OverrideValue>(
                              key, text ? std::optional<std::string_view>(text.View()) : std::nullopt));
        } catch (const Error& error) {
            WriteLogLine(LogChannel, fmt::format("Settings override '{}' at {} is kept unused: {}", key,
                                                 child.Location().ToString(), error.what()));
            // The whole entry is kept, so that WriteFile can put it back unless an override of the
            // same key has been set by then.
            rejectedOverrides_.push_back(child);
        }
    }
}

void UserSettings::LoadModSection() {
    modFileEntries_.clear();
    if (!modSectionPath_ || !FileExists(*modSectionPath_)) return;
    modFileEntries_ = ParseSettingsFile(*modSectionPath_);
    // Other entries of this file are not read, but they stay in modFileEntries_ and are written
    // back.
    for (const TextEntry& entry : modFileEntries_)
        if (entry.Key() == ServerKey) LoadCheckedSection(entry.Node(), Server);
}

void UserSettings::LoadCheckedSection(const TextNode& node, SettingsSection& section) {
    std::vector<ValueProblem> problems;
    // A section may occur twice in a file. With Port "abc" in the first entry and 1234 in the
    // second, the second call forgets the rejection; otherwise Save would take 1234, the default,
    // for an unanswered bad value and leave both lines standing.
    LoadSection(node, section, problems);
    // A field that a later entry sets again is no longer rejected.
    for (const TextEntry& child : node.Children())
        if (child.Key())
            std::erase_if(rejectedValues_, [&](const auto& rejected) {
                return rejected.first == &section && rejected.second.Key == child.Key().View();
            });
    // New problems are added only after the clean-up above: their keys are among this node's
    // children, so they would be erased again at once.
    for (ValueProblem& problem : problems) {
        valueProblems_.push_back(problem.Text);
        rejectedValues_.emplace_back(&section, std::move(problem));
    }
}

// The section's address is part of the match because fields of different sections may share a key.
bool UserSettings::KeepsRejectedValue(const SettingsSection* section, std::string_view key) const {
    return std::any_of(rejectedValues_.begin(), rejectedValues_.end(),
                       [&](const auto& rejected) { return rejected.first == section && rejected.second.Key == key; });
}

// For callers that need no record of the problems: bad values still become defaults, but Save will
// not know to protect their lines.
void UserSettings::LoadSection(const TextNode& node, SettingsSection& section) {
    std::vector<ValueProblem> problems;
    LoadSection(node, section, problems);
}

void UserSettings::LoadSection(const TextNode& node, SettingsSection& section, std::vector<ValueProblem>& problems) {
    // One fresh section supplies the defaults for every field that fails here.
    std::unique_ptr<SettingsSection> defaults = section.CreateDefault();
    // The handler runs for a field whose value the loader could not convert; the other fields are
    // stored without it.
    TypedObjectLoader::LoadFieldsFromTextNode(
        section, node, [&](const SerializedField& row, void* value, const Error&) {
            const FieldValueType& type = row.Field->ValueType();
            const std::optional<std::string_view> text = ValueTextOf(node, row.KeyName);
            // Switch words such as "on" fail in the loader but are valid in settings, so they are
            // tried before the value is called a problem.
            if (StoreSwitchWord(type, text, value)) return;
            // For Port "abc" this stores 1234 and records a problem that names the place, the text
            // and the default. The default also replaces a value that an earlier entry of the same
            // section had set.
            FieldValue fallback = ConversionFallback(*defaults, text, type, row.Field->Name());
            TypedObjectLoader::StoreHandlerValue(type, fallback, value);
            const TextEntry* child = node.EntryWithKey(row.KeyName);
            problems.push_back(ValueProblem{
                row.Field, std::string(row.KeyName),
                fmt::format("{}: the value '{}' of {} is not a valid {}; the default '{}' is used until it is set.",
                            child != nullptr ? child->Location().ToString() : std::string(row.KeyName),
                            text.value_or(std::string_view()), row.Field->Name(), type.Name,
                            TypedObjectSaver::FormatFieldAsText(*defaults, *row.Field))});
        });
}

FieldValue UserSettings::ConversionFallback(const Object& defaults, std::optional<std::string_view> text,
                                            const FieldValueType& type, std::string_view fieldName) {
    const FieldInfo* field = defaults.Type().FindField(fieldName);
    // The default is read through an untyped address below, so the field found by name must have
    // exactly the requested type.
    if (field == nullptr || field->ValueType().CppType != type.CppType || type.CopyToBox == nullptr)
        throw InvalidOperationError(fmt::format("{} has no field '{}' of type {} to take a default from.",
                                                defaults.Type().Name(), fieldName, type.Name));
    const void* value = field->Address(defaults);
    WriteLogLine(LogChannel, fmt::format("Settings value '{}' of {} is not a valid {}; the default '{}' is used.",
                                         text.value_or(std::string_view()), fieldName, type.Name,
                                         TypedObjectSaver::FormatValueAsText(type, value)));
    // The value is boxed because the address points into the section of defaults, which
    // LoadSection destroys when it returns.
    return type.CopyToBox(value);
}

void UserSettings::ApplyLaunchValues() {
    launched_.clear();
    for (const auto& [key, section] : sections_) {
        SettingsSection& target = *section;
        const std::string prefix = key + std::string(LaunchKeySeparator);
        const std::shared_ptr<const TypedObjectLoader::FieldTable> table =
            TypedObjectLoader::FieldTableOf(target.Type());
        // The file's values must be noted before the overrides change the section. Only fields
        // that have a launch word are listed.
        std::vector<LaunchedField> words;
        for (const SerializedField& row : *table)
            if (launch_.Contains(prefix + std::string(row.Field->Name())))
                words.push_back({&target, row.Field, TypedObjectSaver::FormatFieldAsText(target, *row.Field), {}});
        // Every field of a section is public and loadable, so the public
        // fields the overrides walk are the loadable ones.
        ApplyPrefixedLaunchOverrides(
            target, launch_, prefix,
            [&](const FieldInfo& field, std::string_view argument, std::string_view value, const Error& error) {
                // As when loading a file, a switch word is accepted for a Boolean before the value
                // is reported; any other bad value leaves the field as it was.
                if (StoreSwitchWord(field.ValueType(), value, field.Address(target))) return;
                WriteLogLine(LogChannel, fmt::format("Launch value '{}' of {} is not a valid {}; {} stays '{}' ({}).",
                                                     value, argument, field.ValueType().Name, field.Name(),
                                                     TypedObjectSaver::FormatFieldAsText(target, field), error.what()));
            });
        // With Port 1300 in the file and 1400 at launch, the texts differ and the field is
        // remembered. A launch word that repeats the file's value, or one that was refused,
        // changes nothing and is dropped.
        for (LaunchedField& word : words) {
            word.LaunchText = TypedObjectSaver::FormatFieldAsText(target, *word.Field);
            if (word.LaunchText != word.FileText) launched_.push_back(std::move(word));
        }
    }
}

void UserSettings::Save() {
    // With a mod file the server section is left out here, so its values do not reach the main
    // file.
    SectionList main;
    for (const auto& [key, section] : sections_)
        if (!(modSectionPath_ && key == ServerKey)) main.emplace_back(key, section);
    // fileEntries_ is replaced only after the write has succeeded; if it throws, the next Save
    // still starts from the old entries. The two clean-ups below likewise wait until both files
    // are written.
    std::vector<TextEntry> written = WriteFile(path_, fileEntries_, main, true);
    fileEntries_ = std::move(written);
    if (modSectionPath_) modFileEntries_ = WriteFile(*modSectionPath_, modFileEntries_, {{ServerKey, &Server}}, false);
    // A rejected value that the player replaced is gone from the file.
    std::erase_if(rejectedValues_, [](const auto& rejected) {
        // A rejected Port stands at 1234, its default. Once the player sets 1300 the texts differ,
        // the new value has just been written, and the old line needs no more protection.
        const SettingsSection& section = *rejected.first;
        const std::unique_ptr<SettingsSection> defaults = section.CreateDefault();
        const FieldInfo& field = *rejected.second.Field;
        return TypedObjectSaver::FormatFieldAsText(section, field) !=
               TypedObjectSaver::FormatFieldAsText(*defaults, field);
    });
    // A field the player has changed since the launch is the player's from
    // now on, even when set back to the launch value later.
    std::erase_if(launched_, [](const LaunchedField& word) {
        // With 1400 from the launch, a change to 1450 ends the record at the next Save; choosing
        // 1400 after that is saved like any other value.
        return TypedObjectSaver::FormatFieldAsText(*word.Section, *word.Field) != word.LaunchText;
    });
}

std::vector<TextEntry> UserSettings::WriteFile(const std::filesystem::path& path, const std::vector<TextEntry>& entries,
                                               const SectionList& sections, bool withOverrides) const {
    // Works on a copy of all entries, so unknown keys and comment lines keep their places and the
    // members stay unchanged if something throws.
    std::vector<MutableTextEntry> list;
    list.reserve(entries.size() + sections.size() + 1);
    for (const TextEntry& entry : entries) list.push_back(MutableTextEntry::FromEntry(entry));

    for (const auto& [key, section] : sections) {
        MutableTextEntry& sectionEntry = FirstOrAppended(list, key);
        std::unique_ptr<SettingsSection> defaults = section->CreateDefault();
        const std::shared_ptr<const TypedObjectLoader::FieldTable> table =
            TypedObjectLoader::FieldTableOf(section->Type());
        for (const SerializedField& row : *table) {
            // Values are compared as text here and below, in the form the file would hold.
            std::string text = TypedObjectSaver::FormatFieldAsText(*section, *row.Field);
            // This run's launch value is not the player's choice.
            for (const LaunchedField& word : launched_)
                if (word.Section == section && word.Field == row.Field && word.LaunchText == text) text = word.FileText;
            // Tested after the launch value has been swapped out: with no Port in the file and
            // 1400 at launch, the text is 1234 again and no line is written.
            const bool isDefault = text == TypedObjectSaver::FormatFieldAsText(*defaults, *row.Field);
            // A value that did not read stays as the user wrote it until
            // the field is set.
            if (isDefault && KeepsRejectedValue(section, row.KeyName)) continue;
            // A later entry of the same section would be read after this one
            // and bring back an old value.
            for (MutableTextEntry& other : list)
                if (&other != &sectionEntry && other.Key == key) RemoveChildren(other.Node, row.KeyName);
            if (isDefault) {
                // Defaults are not stored, so setting a field back to its default removes its
                // line, repeated ones included.
                RemoveChildren(sectionEntry.Node, row.KeyName);
            } else if (MutableTextEntry* child = sectionEntry.Node.FindEntry(row.KeyName)) {
                // Only the value is replaced, so the entry keeps its key and its place among the
                // others.
                child->Node.Value = SharedText(std::move(text));
            } else {
                sectionEntry.Node.Children.emplace_back(SharedText(row.KeyName), SharedText(std::move(text)),
                                                        SharedText());
            }
        }
    }

    if (withOverrides) {
        MutableTextEntry& overrides = FirstOrAppended(list, OverridesKey);
        // The list is built anew from Overrides, so an override that was removed also leaves the
        // file. This is why the rejected ones must be added again below.
        overrides.Node.Children.clear();
        for (const auto& [key, value] : Overrides)
            overrides.Node.Children.emplace_back(SharedText(key),
                                                 SharedText(TypedObjectSaver::FormatValueAsText(value)), SharedText());
        for (const TextEntry& rejected : rejectedOverrides_)
            if (!Overrides.Contains(rejected.Key().View()))
                overrides.Node.Children.push_back(MutableTextEntry::FromEntry(rejected));
    }

    CreateFolderOf(path);
    // The server section holds the game's password: the file is the
    // user's alone.
    std::string text = WriteMutableTextNodesToString(list);
    // A key that begins with a byte-order mark would lose it on reading:
    // the file gets a mark of its own before it.
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(Mark)) text.insert(0, Mark);
    WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), OwnerOnlyMode);
    // Save keeps these as its new starting point, so the next Save edits what the file holds now
    // and not what was first loaded.
    std::vector<TextEntry> written;
    written.reserve(list.size());
    for (const MutableTextEntry& entry : list) written.push_back(entry.ToEntry());
    return written;
}

std::string UserSettings::SanitizeServerName(std::string_view name) const {
    return SanitizeServerName(name, Player.Name);
}

std::string UserSettings::SanitizeServerName(std::string_view name, std::string_view playerName) {
    // Characters are removed first, because a name may turn out blank only afterwards. Then the
    // player's cleaned name with the suffix takes its place; a name that is not blank is returned
    // without trimming.
    std::string cleaned = PlayerSettings::RemoveForbiddenCharacters(name);
    if (!TrimWhiteSpace(cleaned).empty()) return cleaned;
    return PlayerSettings::SanitizeName(playerName) + std::string(DefaultNameSuffix);
}

void UserSettings::CheckDistinctPaths(const std::filesystem::path& path, const std::filesystem::path& otherPath) {
    // Blank paths are refused before they are made absolute, with the name of the parameter at
    // fault.
    if (TrimWhiteSpace(path.native()).empty()) throw ArgumentError("A settings path must not be blank.", "path");
    if (TrimWhiteSpace(otherPath.native()).empty())
        throw ArgumentError("A settings path must not be blank.", "otherPath");
    // Both are made absolute and normalized, so "mods/../settings.yaml" and "settings.yaml" count
    // as one file. The comparison is of text alone, so neither file has to exist yet.
    std::filesystem::path full = std::filesystem::absolute(path).lexically_normal();
    std::filesystem::path otherFull = std::filesystem::absolute(otherPath).lexically_normal();
    if (full.native() == otherFull.native())
        throw ArgumentError(
            fmt::format("'{}' and '{}' name the same file; the settings need two.", path.string(), otherPath.string()),
            "otherPath");
}

std::string UserSettings::PathFromLaunchArguments(const LaunchArguments& arguments) {
    std::string value = arguments.GetValue(PathLaunchKey, {});
    // A blank argument counts as none and the default path is used; any other value is taken
    // exactly as given.
    if (!TrimWhiteSpace(value).empty()) return value;
    return DefaultPath();
}

std::string UserSettings::DefaultPath() {
    // The support directory ends with its separator.
    return PlatformPaths::DefaultSupportDirectory() + std::string(FileName);
}

} // namespace Veltor
