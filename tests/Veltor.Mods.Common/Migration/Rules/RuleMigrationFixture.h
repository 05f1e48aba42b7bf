#pragma once

// A migration rule over a generated mod: a copy of the sample package whose
// manifest also lists an entity rules file, a weapons file and a sequences
// file of the test's. Migrate writes the test's texts into them, runs the
// rule (made by its class name through the content's object creator, as the
// program makes it) over the mod as the program does, saves what changed
// and reads the three files back.

#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"

#include "TestSupport/Files/FileText.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

class RuleMigrationFixture : public SampleCommandFixture {
protected:
    static constexpr std::string_view RulesFile = "rules/migration.yaml";
    static constexpr std::string_view WeaponsFile = "rules/migration-weapons.yaml";
    static constexpr std::string_view SequencesFile = "sequences/migration.yaml";

    RuleMigrationFixture() {
        const std::filesystem::path manifest = Package() / "manifest.yaml";
        std::string text = ::Veltor::Testing::ReadFileText(manifest);
        const std::pair<std::string_view, std::string_view> lists[] = {
            {"FileList04:\n", RulesFile}, {"FileList13:\n", WeaponsFile}, {"FileList05:\n", SequencesFile}};
        for (const auto& [list, file] : lists) {
            const std::size_t at = text.find(list);
            EXPECT_NE(at, std::string::npos) << list;
            text.insert(at + list.size(), "    " + std::string(file) + "\n");
            ::Veltor::Testing::WriteFileText(Package() / file, "");
        }
        ::Veltor::Testing::WriteFileText(manifest, text);
    }

    std::shared_ptr<MigrationRule> MakeRule(std::string_view className) {
        const TypeInfo* type = Content().Creator()->FindType(className);
        EXPECT_NE(type, nullptr) << className;
        if (type == nullptr) return nullptr;
        std::unique_ptr<Object> made = ObjectCreator::CreateDefault(*type);
        auto* rule = TypeCast<MigrationRule>(made.get());
        EXPECT_NE(rule, nullptr) << className;
        made.release();
        return std::shared_ptr<MigrationRule>(rule);
    }

    struct Outcome {
        std::string rules;
        std::string weapons;
        std::string sequences;
        std::vector<std::string> messages;
    };

    // The texts are data-tree text with tabs; what comes back is what the
    // files hold afterwards.
    Outcome Migrate(MigrationRule& rule, std::string_view rules, std::string_view weapons = {},
                    std::string_view sequences = {}) {
        const std::pair<std::string_view, std::string_view> texts[] = {
            {RulesFile, rules}, {WeaponsFile, weapons}, {SequencesFile, sequences}};
        for (const auto& [file, text] : texts) ::Veltor::Testing::WriteFileText(Package() / file, std::string(text));
        MigrationFileSet files;
        Outcome outcome;
        outcome.messages = runner.MigrateModContent(Content(), rule, files, external);
        runner.SaveChangedFiles(files);
        std::string* outcomes[] = {&outcome.rules, &outcome.weapons, &outcome.sequences};
        for (std::size_t i = 0; i < 3; ++i) *outcomes[i] = ::Veltor::Testing::ReadFileText(Package() / texts[i].first);
        return outcome;
    }

    // The entity rule of the text as the runner would hand it over, to call
    // a rule's operation on it directly.
    static MutableTextEntry ParseEntry(std::string_view text, std::string_view source = "sample|rules/migration.yaml") {
        const std::vector<TextEntry> parsed = ParseTextString(text, SharedText(source), true);
        EXPECT_EQ(parsed.size(), 1u);
        return parsed.empty() ? MutableTextEntry() : MutableTextEntry::FromEntry(parsed.front());
    }
    static std::string WriteEntry(const MutableTextEntry& entry) { return WriteMutableTextNodesToString({&entry, 1}); }

    // Drains the operation's messages.
    static std::vector<std::string> Drain(Generator<std::string> messages) {
        std::vector<std::string> drained;
        for (const std::string& message : messages) drained.push_back(message);
        return drained;
    }

    MigrationRunner runner{[this](std::string_view line) { console.emplace_back(line); }};
    std::vector<std::string> console;
    MigrationRunner::ExternalNames external;
};

} // namespace Veltor::Common::Testing
