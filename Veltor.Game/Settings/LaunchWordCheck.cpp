/*
 * Checks launch words against the known keys and tries setting values on throwaway sections, so
 * the real settings stay untouched. Warnings takes each word through three steps: its form,
 * whether its key is known, and whether its value converts. The known keys are those given by the
 * caller followed by the ones read from the sections' type information.
 */
#include "Veltor.Game/Settings/LaunchWordCheck.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace Veltor {

namespace {

// A fresh section of the settings under its key, with its defaults; null
// for a key that names none.
std::unique_ptr<SettingsSection> NewSection(std::string_view key) {
    // Each key in SectionKeys needs a branch here, because SettingsKeys uses the result without a
    // null check.
    if (key == UserSettings::PlayerKey) return std::make_unique<PlayerSettings>();
    if (key == UserSettings::GameKey) return std::make_unique<GameSettings>();
    if (key == UserSettings::SoundKey) return std::make_unique<SoundSettings>();
    if (key == UserSettings::GraphicsKey) return std::make_unique<GraphicsSettings>();
    if (key == UserSettings::ServerKey) return std::make_unique<ServerSettingsSection>();
    if (key == UserSettings::DebugKey) return std::make_unique<DebugSettings>();
    return nullptr;
}

// This order is also the order of SettingsKeys, and so decides which of two equally near settings
// Nearest names.
constexpr std::string_view SectionKeys[] = {UserSettings::PlayerKey,   UserSettings::GameKey,   UserSettings::SoundKey,
                                            UserSettings::GraphicsKey, UserSettings::ServerKey, UserSettings::DebugKey};

const FieldInfo* PublicField(const Object& section, std::string_view name) {
    for (const FieldInfo* field : section.Type().AllFields())
        if (field->IsPublic() && field->Name() == name) return field;
    return nullptr;
}

} // namespace

LaunchWordCheck::LaunchWordCheck(std::vector<std::string> knownKeys) : known_(std::move(knownKeys)) {
    // Added after the caller's keys, so on equal distance Nearest prefers a caller's key.
    for (std::string& key : SettingsKeys()) known_.push_back(std::move(key));
}

std::vector<std::string> LaunchWordCheck::SettingsKeys() {
    std::vector<std::string> keys;
    for (std::string_view sectionKey : SectionKeys) {
        std::unique_ptr<SettingsSection> section = NewSection(sectionKey);
        for (const FieldInfo* field : section->Type().AllFields())
            if (field->IsPublic())
                keys.push_back(fmt::format("{}{}{}", sectionKey, UserSettings::LaunchKeySeparator, field->Name()));
    }
    return keys;
}

int32_t LaunchWordCheck::EditDistance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: row[j] holds the distance from the part of a read so
    // far to the first j characters of b. Before any of a is read, that is j insertions.
    std::vector<int32_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int32_t>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the value up and to the left, which the loop below overwrites before it is needed.
        int32_t diagonal = row[0];
        row[0] = static_cast<int32_t>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int32_t above = row[j];
            const int32_t cost = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1;
            // The three choices are deleting from a, inserting from b, and substituting or
            // matching. From "ab" to "b" the last cell is min(1 + 1, 2 + 1, 1 + 0) = 1, a single
            // deletion.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string LaunchWordCheck::Nearest(std::string_view key) const {
    std::string best;
    int32_t bestDistance = 0;
    for (const std::string& known : known_) {
        // A prefix key stands for its family; its stem is what one types.
        std::string_view candidate = known;
        if (candidate.ends_with('.')) candidate.remove_suffix(1);
        const int32_t distance = EditDistance(key, candidate);
        // The strict comparison keeps the first of equals. The result is the known key as listed,
        // including a final '.' that was left out of the comparison.
        if (best.empty() || distance < bestDistance) {
            best = known;
            bestDistance = distance;
        }
    }
    return best;
}

bool LaunchWordCheck::IsKnown(std::string_view key) const {
    for (const std::string& known : known_) {
        if (known == key) return true;
        // If "Override." is listed, "Override.Mode" is known through it.
        if (known.ends_with('.') && key.size() > known.size() && key.starts_with(known)) return true;
    }
    return false;
}

std::string LaunchWordCheck::SettingProblem(std::string_view key, std::string_view value) {
    // Splits at the first separator. Keys without one, or whose parts name no section or public
    // field, are no settings and have no problem to report here.
    const std::size_t dot = key.find(UserSettings::LaunchKeySeparator);
    if (dot == std::string_view::npos) return {};
    std::unique_ptr<SettingsSection> section = NewSection(key.substr(0, dot));
    if (section == nullptr) return {};
    const FieldInfo* field = PublicField(*section, key.substr(dot + 1));
    if (field == nullptr) return {};
    // Taken before the load, so the message does not depend on what a failed conversion leaves in
    // the field.
    const std::string kept = TypedObjectSaver::FormatFieldAsText(*section, *field);
    try {
        TypedObjectLoader::LoadMemberFromText(*section, field->Name(), value);
    } catch (const Error& error) {
        return fmt::format("{} (the setting keeps '{}')", error.what(), kept);
    }
    return {};
}

std::vector<std::string> LaunchWordCheck::Warnings(const std::vector<std::string>& words) const {
    std::vector<std::string> warnings;
    std::vector<std::string> told;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        // A word without '=' serves as its own key, so repeating it gives one warning. Words that
        // start with '=' share the empty key: "=a" and "=b" are told about once.
        const std::string key = equals == std::string::npos ? word : word.substr(0, equals);
        // Only keys that already caused a warning are in the list, so a good first value does not
        // hide a bad later one.
        if (std::find(told.begin(), told.end(), key) != told.end()) continue;
        if (equals == std::string::npos || equals == 0) {
            told.push_back(key);
            warnings.push_back(fmt::format("The launch word '{}' is ignored: it is no Key=Value pair.", word));
            continue;
        }
        if (!IsKnown(key)) {
            told.push_back(key);
            const std::string nearest = Nearest(key);
            warnings.push_back(
                nearest.empty()
                    ? fmt::format("The launch word '{}' is ignored: no part of veltor reads '{}'.", word, key)
                    : fmt::format("The launch word '{}' is ignored: no part of veltor reads '{}'; the "
                                  "nearest known word is '{}'.",
                                  word, key, nearest));
            continue;
        }
        // Reached only for known keys with an '=' after at least one character. The value is
        // everything after that first '=', as in LaunchArguments, and may be empty.
        if (std::string problem = SettingProblem(key, std::string_view(word).substr(equals + 1)); !problem.empty()) {
            told.push_back(key);
            warnings.push_back(fmt::format("The launch word '{}' is ignored: {}", word, problem));
        }
    }
    return warnings;
}

} // namespace Veltor
