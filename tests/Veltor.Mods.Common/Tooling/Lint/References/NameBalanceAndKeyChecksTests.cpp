// The balance of referred and provided names within a descriptor, and the
// definition keys that configurations name.

#include "Veltor.Mods.Common/Tooling/Lint/References/DefinitionKeyReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NameBalanceCheck.h"

#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/DefinitionKeyMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/ProvidedNameMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/ReferredNameMarker.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace NameBalanceAndKeyChecksTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::LintRules;
using ::Veltor::Testing::MemoryFileSystem;

// Refers to Requires; provides Gives and, through a property, Also.
class BalanceConfig final : public ComponentConfig {
public:
    std::vector<std::string> Requires;
    std::vector<std::string> Gives;
    // Not described as a field of its own; the type description reaches it only through the Also
    // property.
    std::string AlsoGives;
    std::string Also() const { return AlsoGives; }

    static const TypeInfo& StaticType() {
        using C = BalanceConfig;
        // Two provided-name markers on one type add up: names from the Gives list and from the
        // Also property both count as provided. A marker may name a property just as it names a
        // field.
        static const TypeInfo& info = TypeInfo::Describe<C>("BalanceConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Requires", &C::Requires)
                                          .Field("Gives", &C::Gives)
                                          .Property("Also", &C::Also)
                                          .Marker(ReferredNameMarker{"Requires"})
                                          .Marker(ProvidedNameMarker{"Gives"})
                                          .Marker(ProvidedNameMarker{"Also"})
                                          .Creatable();
        return info;
    }
    // Each concrete class has to return its own description here, since the markers are found
    // through it.
    const TypeInfo& Type() const override { return StaticType(); }
};

class KeyUserConfig final : public ComponentConfig {
public:
    std::vector<std::string> Keys;
    OrderedMap<std::string, std::string> ByKey;

    static const TypeInfo& StaticType() {
        using C = KeyUserConfig;
        // The second marker argument says which part of the field holds keys. With 0 the list's
        // items are read; with 2 the dictionary's values are read and its own keys are left alone,
        // as 'x' and 'y' in the test below show.
        static const TypeInfo& info = TypeInfo::Describe<C>("KeyUserConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Keys", &C::Keys)
                                          .Field("ByKey", &C::ByKey)
                                          .Marker(DefinitionKeyMarker{"Keys", 0})
                                          .Marker(DefinitionKeyMarker{"ByKey", 2})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The trailing underscore is needed because requires is a keyword from C++20 on. Leaving out also
// makes the Also property give an empty name, which the check passes over.
std::shared_ptr<ComponentConfig> Balance(std::vector<std::string> requires_, std::vector<std::string> gives,
                                         std::string also = {}) {
    auto config = std::make_shared<BalanceConfig>();
    config->Requires = std::move(requires_);
    config->Gives = std::move(gives);
    config->AlsoGives = std::move(also);
    return config;
}

// Takes the dictionary as a list of pairs so that a test can write it inline; the pairs are
// entered in the order given.
std::shared_ptr<ComponentConfig> Keys(std::vector<std::string> keys,
                                      std::vector<std::pair<std::string, std::string>> byKey = {}) {
    auto config = std::make_shared<KeyUserConfig>();
    config->Keys = std::move(keys);
    for (auto& [key, value] : byKey) config->ByKey.Set(key, value);
    return config;
}

// Plain substring test, case-sensitive, so the expectations do not depend on the full wording of a
// line.
bool Holds(const std::string& line, std::string_view part) { return line.find(part) != std::string::npos; }

TEST(NameBalanceCheck, ReferredNamesMustBeProvidedAndProvidedOnesReferred) {
    // Names are balanced over a whole descriptor, not per configuration: in balanced, 'a' is
    // referred to by one configuration and provided three times over the two, without complaint.
    // In short, b and c are never provided and d is never referred to, while the empty name is
    // ignored. In cased, Power and power are different names, so both sides fail. In property, 'e'
    // is provided through Also alone.
    auto rules = LintRules({{"plain", {}},
                            {"balanced", {Balance({"a"}, {"a"}), Balance({}, {"a"}, "a")}},
                            {"short", {Balance({"b", "c", "b"}, {}), Balance({}, {"", "d"})}},
                            {"cased", {Balance({"Power"}, {"power"})}},
                            {"property", {Balance({"e"}, {}, "e")}}});
    LintLines lines;
    NameBalanceCheck::CheckRules(lines.OnError, lines.OnWarning, *rules);
    ASSERT_EQ(lines.Errors.size(), 2u) << ::testing::PrintToString(lines.Errors);
    // One line per descriptor gathers the missing names, and b appears once although it was
    // referred to twice.
    EXPECT_TRUE(Holds(lines.Errors[0], "short") && Holds(lines.Errors[0], ": b, c."));
    EXPECT_TRUE(Holds(lines.Errors[1], "cased") && Holds(lines.Errors[1], ": Power."));
    // A name that is provided but never referred to is only a warning; a name referred to but not
    // provided is an error.
    ASSERT_EQ(lines.Warnings.size(), 2u) << ::testing::PrintToString(lines.Warnings);
    EXPECT_TRUE(Holds(lines.Warnings[0], "short") && Holds(lines.Warnings[0], ": d."));
    EXPECT_TRUE(Holds(lines.Warnings[1], "cased") && Holds(lines.Warnings[1], ": power."));

    LintLines asMap;
    NameBalanceCheck check;
    // Called through the base interface on the same rules, where both errors and warnings have to
    // come out unchanged.
    static_cast<MapLintRule&>(check).Run(asMap.OnError, asMap.OnWarning, "map", MapMetadata(), *rules);
    EXPECT_EQ(asMap.Errors, lines.Errors);
    EXPECT_EQ(asMap.Warnings, lines.Warnings);
}

TEST(DefinitionKeyReferenceCheck, KeysAreTheEntriesTwoLevelsBelowTheSection) {
    // Three levels matter here: the section, a group such as Camera or Orders, and the keys below
    // the group.
    MemoryFileSystem files{{"keys/a.yaml", "KeyDefinitions:\n    Camera:\n        PanLeft:\n        PanRight:\n"},
                           {"keys/b.yaml", "KeyDefinitions:\n    Orders:\n        Stop:\n"}};
    const std::vector<std::string> list{"keys/a.yaml", "keys/b.yaml"};
    const std::vector<std::string> declared = DefinitionKeyReferenceCheck::DeclaredKeys(files, list);
    // Keys of all listed files form one flat list in file order, and the group names are dropped.
    EXPECT_EQ(declared, (std::vector<std::string>{"PanLeft", "PanRight", "Stop"}));

    // For tank, PanLeft and Stop are declared and empty names are skipped, which leaves Camera,
    // Jump and the dictionary value 'stop', whose case differs from Stop. For jeep, Jump is
    // reported again, as lines are not merged across descriptors: 3 + 1 = 4.
    auto rules = LintRules({{"tank", {Keys({"PanLeft", "Camera", "", "Stop", "Jump"}, {{"x", "stop"}, {"y", ""}})}},
                            {"jeep", {Keys({"Jump"})}}});
    LintLines lines;
    // The declared keys are passed in as a plain list, so this step needs no file access.
    DefinitionKeyReferenceCheck::CheckRules(lines.OnError, declared, *rules);
    ASSERT_EQ(lines.Errors.size(), 4u) << ::testing::PrintToString(lines.Errors);
    // A group name is no key; every name of a field counts, not only the first.
    EXPECT_TRUE(Holds(lines.Errors[0], "'Camera'") && Holds(lines.Errors[0], "tank") &&
                Holds(lines.Errors[0], "KeyUserConfig"));
    EXPECT_TRUE(Holds(lines.Errors[1], "'Jump'") && Holds(lines.Errors[1], "tank"));
    EXPECT_TRUE(Holds(lines.Errors[2], "'stop'"));
    EXPECT_TRUE(Holds(lines.Errors[3], "'Jump'") && Holds(lines.Errors[3], "jeep"));
    EXPECT_TRUE(lines.Warnings.empty());

    // A listed file that lacks the KeyDefinitions section is an error of the content, not a file
    // with zero keys.
    MemoryFileSystem noSection{{"keys/a.yaml", "Other:\n"}};
    EXPECT_THROW(DefinitionKeyReferenceCheck::DeclaredKeys(noSection, std::vector<std::string>{"keys/a.yaml"}),
                 ContentError);
    // With no files listed, nothing is opened, so the same file system gives an empty list instead
    // of the exception.
    EXPECT_TRUE(DefinitionKeyReferenceCheck::DeclaredKeys(noSection, std::vector<std::string>{}).empty());
}

} // namespace NameBalanceAndKeyChecksTests
} // namespace Veltor::Common
