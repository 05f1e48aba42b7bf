/*
 * Checks that the target types reported by a list of objects are joined into one set, both for
 * shared pointers to general objects and for sources held by value.
 */
#include "Veltor.Game/Simulation/Components/CombineReportedValues.h"

#include "Veltor.Game/Support/Types/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace CombineReportedValuesTests {

class Reporter final : public Object, public TargetTypeSource {
public:
    explicit Reporter(TargetTypeSet types) : types_(types) {}
    TargetTypeSet TargetTypes() const override { return types_; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Reporter>("CombinedReporter").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TargetTypeSet types_;
};

// Lacks the target type interface, so the combining code has to find that out and pass it over.
class Silent final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Silent>("CombinedSilent");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(CombineReportedValues, UnitesWhatTheSourcesReportAndPassesOverTheRest) {
    // Two of the four entries report: Ground from the first, Air and Ground from the last. Ground
    // comes up twice but is held once, and the null is skipped like the silent object.
    std::vector<std::shared_ptr<Object>> objects = {std::make_shared<Reporter>(TargetTypeSet{"Ground"}),
                                                    std::make_shared<Silent>(), nullptr,
                                                    std::make_shared<Reporter>(TargetTypeSet{"Air", "Ground"})};
    const TargetTypeSet combined = CombineReportedValues(objects);
    EXPECT_EQ(combined, (TargetTypeSet{"Ground", "Air"}));
    // An empty list is a normal input and gives an empty set.
    EXPECT_EQ(CombineReportedValues(std::vector<std::shared_ptr<Object>>{}), TargetTypeSet());

    // Sources by reference need no cast.
    const std::vector<Reporter> sources = {Reporter(TargetTypeSet{"Water"}), Reporter(TargetTypeSet{"Air"})};
    EXPECT_EQ(CombineReportedValues(sources), (TargetTypeSet{"Water", "Air"}));
}

} // namespace CombineReportedValuesTests
} // namespace Veltor
