#pragma once

// What the targets that feed rules to the sample package share: a copy of
// the package in a temporary folder, loaded once as a headless match loads
// it, whose files an input may rewrite (the next load or match reads them
// as a fresh load would), and the refusals the rule set and the world's
// loading document besides the data-tree errors.

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Fuzzing {

// A rules table refuses a key given twice (in one file or in two) with one
// ArgumentError listing every repeat, as the rule set documents.
struct DuplicateRuleKeys {
    static bool Holds(const Error& error) noexcept {
        const std::string_view message(error.what());
        return dynamic_cast<const ArgumentError*>(&error) != nullptr && message.starts_with("The ") &&
               message.find(" rules has duplicate keys:") != std::string_view::npos;
    }
};

// The starting units are placed as the world loads; the placer refuses a
// set for none of the seats and a support unit without a mover with an
// InvalidOperationError, as it documents.
struct StartingUnitRefusals {
    static bool Holds(const Error& error) noexcept {
        const std::string_view message(error.what());
        return dynamic_cast<const InvalidOperationError*>(&error) != nullptr &&
               (message.starts_with("No starting units are defined for the faction '") ||
                (message.starts_with("The starting unit '") &&
                 message.ends_with("' has no mover configuration to place it with.")));
    }
};

// Loading the package reads neither its rules nor its sequences (the rules
// are built when a match opens its map, the sequences when its world is
// made), nor its maps' files but for their list.
struct RulesFuzzPackage {
    static constexpr std::string_view UnitRules = "rules/units.yaml";
    static constexpr std::string_view UnitSequences = "sequences/units.yaml";

    Testing::TempDirectory temp;
    std::filesystem::path folder = temp / "sample";
    std::string rules;
    std::string sequences;
    std::shared_ptr<Common::HeadlessMatchContent> content;

    // The whole package, or the package without the listed files in its
    // manifest (its rules and sequences are then built from the others
    // alone). The unit rules and sequences stay listed.
    explicit RulesFuzzPackage(std::span<const std::string_view> unlisted = {}) {
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample", folder,
                              std::filesystem::copy_options::recursive);
        if (!unlisted.empty()) Unlist(unlisted);
        rules = ReadText(folder / UnitRules);
        sequences = ReadText(folder / UnitSequences);
        content = std::make_shared<Common::HeadlessMatchContent>(folder);
    }

    // The unit rules and sequences as shipped with the texts added, read
    // by the next rules build.
    void Write(std::string_view addedRules, std::string_view addedSequences) {
        WriteText(folder / UnitRules, rules + "\n" + std::string(addedRules) + "\n");
        WriteText(folder / UnitSequences, sequences + "\n" + std::string(addedSequences) + "\n");
        content->ReloadRules();
    }

    // The manifest lists each file on a line of its own, indented under
    // its list.
    void Unlist(std::span<const std::string_view> files) {
        const std::filesystem::path manifest = folder / "manifest.yaml";
        std::string text = ReadText(manifest);
        for (const std::string_view file : files) {
            Check(file != UnitRules && file != UnitSequences);
            const std::string line = "\n    " + std::string(file) + "\n";
            const std::size_t at = text.find(line);
            Check(at != std::string::npos);
            text.erase(at, line.size() - 1);
        }
        WriteText(manifest, text);
    }

    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
};

} // namespace Veltor::Fuzzing
