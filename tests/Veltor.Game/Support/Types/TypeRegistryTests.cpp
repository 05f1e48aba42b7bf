/*
 * Checks how the registry files classes under modules and namespaces. AddModule runs a callback
 * that adds types to the registry, and those types belong to the named module; types added outside
 * such a callback go to the engine's module. Two fixtures share the plain name Part in different
 * namespaces, so the tests can tell qualified lookup from plain lookup.
 */
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "Veltor.Game/Support/Types/CodeModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::RegistryTestA {

class Part : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Part>("Part").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

namespace Inner {
// Sits one namespace deeper than Part, so module Mod.A has to list two namespaces.
class Gear : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Gear>("Gear").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};
} // namespace Inner

} // namespace Veltor::RegistryTestA

namespace Veltor::RegistryTestB {

// The same name as RegistryTestA::Part, in another namespace.
class Part : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Part>("Part").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::RegistryTestB

namespace Veltor {
// An anonymous namespace on purpose: the qualified name leaves it out.
namespace {

class Loose : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Loose>("Loose");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace

namespace TypeRegistryTests {

// Has the signature AddModule expects of its callback; the module name is supplied by the caller,
// not here.
void RegisterA(TypeRegistry& registry) {
    registry.Add<RegistryTestA::Part>();
    registry.Add<RegistryTestA::Inner::Gear>();
}
void RegisterB(TypeRegistry& registry) { registry.Add<RegistryTestB::Part>(); }

TEST(TypeRegistry, NamespacesComeFromTheCppNamespaces) {
    // The C++ separator "::" turns into a dot in the reported namespace.
    EXPECT_EQ(CodeModule::NamespaceOf(RegistryTestA::Part::StaticType()), "Veltor.RegistryTestA");
    EXPECT_EQ(CodeModule::NamespaceOf(RegistryTestA::Inner::Gear::StaticType()), "Veltor.RegistryTestA.Inner");
    // Anonymous namespaces are left out.
    EXPECT_EQ(CodeModule::QualifiedName(Loose::StaticType()), "Veltor.Loose");
    // An empty namespace adds no leading dot.
    EXPECT_EQ(CodeModule::QualifiedName("", "Top"), "Top");
}

TEST(TypeRegistry, FilesClassesUnderTheirModules) {
    TypeRegistry registry;
    registry.Add<Loose>(); // outside a module: the engine's
    registry.AddModule("Mod.A", &RegisterA);
    registry.AddModule("Mod.B", &RegisterB);
    // Repeating a module name neither lists the module twice nor files Part again: the checks
    // below still expect three modules and two types in Mod.A.
    registry.AddModule("Mod.A", [](TypeRegistry& r) { r.Add<RegistryTestA::Part>(); }); // already there: harmless

    std::vector<std::string> names;
    for (const CodeModule* module : registry.Modules()) names.push_back(module->Name());
    // The engine's module comes first, and the others follow in the order they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"Veltor.Game", "Mod.A", "Mod.B"}));

    const CodeModule* a = registry.FindModule("Mod.A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Types().size(), 2u);
    EXPECT_EQ(std::vector<std::string>(a->Namespaces().begin(), a->Namespaces().end()),
              (std::vector<std::string>{"Veltor.RegistryTestA", "Veltor.RegistryTestA.Inner"}));
    EXPECT_EQ(a->FindQualified("Veltor.RegistryTestA.Part"), &RegistryTestA::Part::StaticType());
    // A module searches its own types alone; the other Part is found through the registry below.
    EXPECT_EQ(a->FindQualified("Veltor.RegistryTestB.Part"), nullptr);
    EXPECT_EQ(registry.FindModule("Veltor.Game")->FindQualified("Veltor.Loose"), &Loose::StaticType());
    EXPECT_EQ(registry.FindModule("Mod.C"), nullptr);

    // Equal names in two namespaces are two classes; the plain name finds the first.
    EXPECT_EQ(registry.FindQualified("Veltor.RegistryTestB.Part"), &RegistryTestB::Part::StaticType());
    // Mod.A was added before Mod.B, so its Part answers to the plain name. Swapping those calls
    // would change this result.
    EXPECT_EQ(registry.Find("Part"), &RegistryTestA::Part::StaticType());
    // Loose, Gear and the two Part classes.
    EXPECT_EQ(registry.Count(), 4u);

    // Modules do not nest.
    EXPECT_THROW(registry.AddModule("Outer", [](TypeRegistry& r) { r.AddModule("Inner", &RegisterB); }),
                 InvalidOperationError);
    // A failed module leaves the registry usable.
    EXPECT_NO_THROW(registry.AddModule("Mod.D", &RegisterB));
}

} // namespace TypeRegistryTests
} // namespace Veltor
