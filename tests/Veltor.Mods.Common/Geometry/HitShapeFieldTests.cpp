/*
 * Checks how a hit shape is read from a field whose Type child names it. Load parses a short text
 * and passes the node of its first entry to LoadHitShapeField, which looks up the class as
 * "HitShape" plus the given name in a type registry, fills it from the Type entry's children and
 * returns it initialised. Without a type the result is a default circle. Failures arrive as
 * ContentError, quoting the name that was given.
 */
#include "Veltor.Mods.Common/Geometry/HitShapeField.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace HitShapeFieldTests {

// The node of the document's first entry.
std::unique_ptr<HitShape> Load(const TypeRegistry& types, const std::string& text) {
    // The text needs at least one entry, since front() on an empty vector is undefined. The parsed
    // document is gone when Load returns, while the shape lives on with the caller.
    std::vector<TextEntry> doc = ParseTextString(text, "rules.txt", true);
    return LoadHitShapeField(types, doc.front().Node());
}

TEST(HitShapeFieldTest, NoTypeGivesTheDefaultCircle) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    // The three texts have no children, a Type without a value, and a child that is not Type.
    for (const char* text : {"Shape:\n", "Shape:\n\tType:\n", "Shape:\n\tOther: 3\n"}) {
        std::unique_ptr<HitShape> shape = Load(types, text);
        auto* circle = dynamic_cast<HitShapeCircle*>(shape.get());
        ASSERT_NE(circle, nullptr) << text;
        EXPECT_EQ(circle->OuterRadius(), 426);
        // 500 - 426 = 74. A shape that had not been initialised would raise here.
        EXPECT_EQ(circle->DistanceFromEdge(Int3Offset(500, 0, 0)), 74) << "initialised";
    }
}

TEST(HitShapeFieldTest, TheTypeNamesARegisteredShapeLoadedFromItsEntry) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    std::unique_ptr<HitShape> shape =
        Load(types, "Shape:\n\tType: Capsule\n\t\tPointA: -512,0\n\t\tPointB: 512,0\n\t\tRadius: 64\n");
    ASSERT_NE(dynamic_cast<HitShapeCapsule*>(shape.get()), nullptr);
    // The far end of the segment plus the radius: 512 + 64 = 576.
    EXPECT_EQ(shape->OuterRadius(), 576);
}

TEST(HitShapeFieldTest, FailuresQuoteTheNameAndTheInnerError) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    struct Case {
        const char* text;
        const char* name;
        const char* inner;
    };
    // The rows fail at different stages: finding the class, reading a field, and then two in the
    // shape's own checks. The bare Capsule fails because its points were not set apart.
    const Case cases[] = {
        {"Shape:\n\tType: Blob\n", "'Blob'", "HitShapeBlob"},
        {"Shape:\n\tType: Circle\n\t\tRadius: wide\n", "'Circle'", "Radius"},
        {"Shape:\n\tType: Circle\n\t\tTopHeight: 0\n\t\tBottomHeight: 10\n", "'Circle'", "bottom lies above its top"},
        {"Shape:\n\tType: Capsule\n", "'Capsule'", "too close"},
    };
    for (const Case& c : cases) {
        try {
            Load(types, c.text);
            // Reached when Load returns normally. An error of another class is not caught here and
            // fails the test as well.
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.inner), std::string::npos) << message;
        }
    }
}

// Named like a shape, but none.
class HitShapeImpostor final : public Object {
public:
    int32_t Radius = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HitShapeImpostor>("HitShapeImpostor")
                                          .Field("Radius", &HitShapeImpostor::Radius)
                                          .Creatable();
        // It can be created and has a loadable Radius, so its missing HitShape base is what sets
        // it apart.
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(HitShapeFieldTest, OnlyHitShapeClassesAreMade) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    // Registered on purpose, so that the name is found and the refusal comes from the class's
    // kind, not from an unknown name.
    types.Add<HitShapeImpostor>();
    try {
        Load(types, "Shape:\n\tType: Impostor\n");
        ADD_FAILURE() << "made";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Impostor'"), std::string::npos) << e.what();
    }
}

} // namespace HitShapeFieldTests
} // namespace Veltor::Common
