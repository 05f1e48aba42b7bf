// Every text the packages show a player is a message of the package: the
// layouts' text, label and hint keys, the names and descriptions the rules
// give what a player builds and uses, and the notices the interface posts
// from its own keys, each defined in the message files the package's
// manifest lists (its own and those it takes from another package).

#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/MuteHotkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace PackageMessagesTests {

namespace fs = std::filesystem;

const fs::path Content = fs::path(VELTOR_SOURCE_DIR) / "content";

// The manifest's lists: each top-level key with its indented entries.
std::map<std::string, std::vector<std::string>> ManifestLists(const std::string& package) {
    std::ifstream in(Content / package / "manifest.yaml");
    std::map<std::string, std::vector<std::string>> lists;
    std::string line, section;
    const std::regex top(R"(^([A-Za-z0-9]+):.*)");
    std::smatch found;
    while (std::getline(in, line)) {
        if (std::regex_match(line, found, top)) {
            section = found[1];
            continue;
        }
        const std::size_t start = line.find_first_not_of(" \t");
        if (section.empty() || start == std::string::npos || start == 0 || line[start] == '#') continue;
        lists[section].push_back(line.substr(start, line.find_last_not_of(" \t\r") - start + 1));
    }
    return lists;
}

// "other|path" is a file of the other package; a plain path one of this.
fs::path Resolve(const std::string& package, const std::string& entry) {
    const std::size_t bar = entry.find('|');
    if (bar == std::string::npos) return Content / package / entry;
    return Content / entry.substr(0, bar) / entry.substr(bar + 1);
}

// The messages and their attributes ("message.attribute").
std::set<std::string> MessageKeys(const std::string& package, const std::vector<std::string>& files) {
    std::set<std::string> keys;
    const std::regex message(R"(^([A-Za-z][A-Za-z0-9_-]*)\s*=.*)");
    const std::regex attribute(R"(^\s+\.([A-Za-z][A-Za-z0-9_-]*)\s*=.*)");
    for (const std::string& file : files) {
        std::ifstream in(Resolve(package, file));
        EXPECT_TRUE(in.good()) << file;
        std::string line, current;
        std::smatch found;
        while (std::getline(in, line)) {
            if (std::regex_match(line, found, message)) {
                current = found[1];
                keys.insert(current);
            } else if (!current.empty() && std::regex_match(line, found, attribute)) {
                keys.insert(current + "." + found[1].str());
            }
        }
    }
    return keys;
}

struct Use {
    std::string Where;
    std::string Key;
};

// The keys of the layouts' texts, labels and hints.
std::vector<Use> LayoutKeys(const std::string& package, const std::vector<std::string>& files) {
    std::vector<Use> uses;
    const std::regex field(R"(^\s+(TextKey|LabelKey|HintKey):\s*(\S+)\s*$)");
    for (const std::string& file : files) {
        std::ifstream in(Resolve(package, file));
        std::string line;
        std::smatch found;
        for (int32_t number = 1; std::getline(in, line); ++number)
            if (std::regex_match(line, found, field)) uses.push_back({file + ":" + std::to_string(number), found[2]});
    }
    return uses;
}

// The rules' names and descriptions written as keys (lower case words
// joined by dashes); a prerequisite's name is an identifier, not a text.
std::vector<Use> RuleKeys(const std::string& package, const std::map<std::string, std::vector<std::string>>& lists) {
    std::vector<Use> uses;
    const std::regex component(R"(^\t([A-Za-z0-9^-]+)(@[A-Za-z0-9-]+)?:\s*$)");
    const std::regex field(R"(^\t\t(Name|Description):\s*([a-z][a-z0-9]*(-[a-z0-9]+)+)\s*$)");
    for (const auto& [section, entries] : lists)
        for (const std::string& entry : entries) {
            const std::string path = entry.substr(entry.find('|') + 1);
            if (!path.starts_with("rules/")) continue;
            std::ifstream in(Resolve(package, entry));
            std::string line, current;
            std::smatch found;
            for (int32_t number = 1; std::getline(in, line); ++number) {
                if (std::regex_match(line, found, component))
                    current = found[1];
                else if (current != "PrerequisiteSource" && std::regex_match(line, found, field))
                    uses.push_back({entry + ":" + std::to_string(number), found[2]});
            }
        }
    return uses;
}

// The notices the shared interface posts under its own keys.
const std::vector<std::string_view>& NoticeKeys() {
    static const std::vector<std::string_view> keys = {
        Common::HotkeyIds::SelectedOnScreenKey, Common::HotkeyIds::SelectedOnMapKey,
        Common::HotkeyIds::NothingSelectedKey,  Common::MuteHotkey::MutedNoticeKey,
        Common::MuteHotkey::UnmutedNoticeKey,   CommandNameDispatcher::FreshGameNoticeKey,
        CommandNameDispatcher::PausedNoticeKey, CommandNameDispatcher::ResumedNoticeKey,
        CommandNameDispatcher::WorldNoticeKey,
    };
    return keys;
}

TEST(PackageMessagesTest, EveryKeyALayoutRuleOrNoticeShowsHasAMessageInItsPackage) {
    for (const std::string package : {"sample", "outpost", "frontier"}) {
        SCOPED_TRACE(package);
        const std::map<std::string, std::vector<std::string>> lists = ManifestLists(package);
        ASSERT_TRUE(lists.contains("LocalisedFiles"));
        ASSERT_TRUE(lists.contains("LayoutFiles"));
        const std::set<std::string> messages = MessageKeys(package, lists.at("LocalisedFiles"));
        ASSERT_FALSE(messages.empty());
        std::vector<Use> uses = LayoutKeys(package, lists.at("LayoutFiles"));
        const std::size_t layoutUses = uses.size();
        EXPECT_GT(layoutUses, 0u) << "the layouts' keys are read";
        for (Use& use : RuleKeys(package, lists)) uses.push_back(std::move(use));
        EXPECT_GT(uses.size(), layoutUses) << "the rules' keys are read";
        for (std::string_view key : NoticeKeys()) uses.push_back({"a notice of the interface", std::string(key)});
        for (const Use& use : uses) EXPECT_TRUE(messages.contains(use.Key)) << use.Where << ": " << use.Key;
    }
}

} // namespace PackageMessagesTests
} // namespace Veltor::Testing
