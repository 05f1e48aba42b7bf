#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"
#include "Veltor.Platforms.Default/RegisterTypes.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "TestSupport/DescribedTypeScan.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor {
namespace RegisterTypesTests {

struct ModuleList {
    const char* folder;
    void (*registerTypes)(TypeRegistry&);
};

// A class whose description makes it creatable must be listed by its own
// module's RegisterTypes, or content naming it would fail at run time.
TEST(RegisterTypes, EveryCreatableClassIsInItsModulesList) {
    const ModuleList modules[] = {
        {"Veltor.Game", &Veltor::RegisterTypes},
        {"Veltor.Platforms.Default", &Veltor::Platforms::RegisterTypes},
        {"Veltor.Mods.Common", &Veltor::Common::RegisterTypes},
        {"Veltor.Mods.Tesk", &Veltor::Tesk::RegisterTypes},
        {"Veltor.Mods.Yarv2", &Veltor::Yarv2::RegisterTypes},
        {"Veltor.iOS", &Veltor::iOS::RegisterTypes},
    };
    for (const ModuleList& module : modules) {
        TypeRegistry registry;
        module.registerTypes(registry);
        auto described = Testing::ScanDescribedTypes(std::filesystem::path(VELTOR_SOURCE_DIR) / module.folder);
        for (const Testing::DescribedTypeSource& type : described) {
            if (!type.Creatable) continue;
            const TypeInfo* registered = registry.Find(type.Name);
            EXPECT_TRUE(registered != nullptr && registered->IsCreatable())
                << type.Name << " (" << type.File << ") is creatable but not in " << module.folder
                << "'s RegisterTypes";
        }
    }
}

TEST(RegisterTypes, AllModulesRegisterWithoutConflicts) {
    TypeRegistry registry;
    EXPECT_NO_THROW(iOS::RegisterAllTypes(registry));
    // Content lists code modules by these names (manifest CodeModules).
    std::vector<std::string> names;
    for (const CodeModule* module : registry.Modules()) names.push_back(module->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Veltor.Game", "Veltor.Platforms.Default", "Veltor.Mods.Common",
                                               "Veltor.Mods.Tesk", "Veltor.Mods.Yarv2", "Veltor.iOS"}));
    EXPECT_NE(registry.FindModule("Veltor.Game")->FindQualified("Veltor.NodeBackedSectionA"), nullptr);
}

// A field marked as naming state flags is checked at load for names a
// condition cannot read; a mark on a field that holds no texts would fail
// every load of its class.
TEST(RegisterTypes, EveryFieldThatNamesStateFlagsHoldsTexts) {
    TypeRegistry registry;
    iOS::RegisterAllTypes(registry);
    int32_t marked = 0;
    for (const TypeInfo* type : registry.Types())
        for (const FieldInfo& field : type->Fields()) {
            if (!field.HasMarker<StateFlagNameField>()) continue;
            ++marked;
            std::any box = field.ValueType().NewBox();
            EXPECT_NO_THROW(RefuseDashedFlagNames(field.ValueType(), field.ValueType().BoxAddress(box), field.Name()))
                << type->Name() << "." << field.Name();
        }
    EXPECT_GT(marked, 0);
}

} // namespace RegisterTypesTests
} // namespace Veltor
