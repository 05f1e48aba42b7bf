// The explicit implementation audit over small fixture classes, and over
// the shared rules' own classes, which must pass it.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/ExplicitInterfaceAuditCommand.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include "Veltor.Game/Support/Types/ExplicitImplementationMarker.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ExplicitInterfaceAuditCommandTests {

// Marked unless N is 0.
template <int N>
class IQuiet {
public:
    virtual ~IQuiet() = default;
    virtual int32_t Hush(int32_t level) = 0;
    virtual int32_t Volume() const = 0;
    static const TypeInfo& StaticType() {
        // Every N is a type of its own with its own static name and description. Any N other than
        // 0 and 1 is named "IMuted", so a further interface needs a name of its own here.
        static const std::string name = N == 0 ? "ILoud" : N == 1 ? "IQuiet" : "IMuted";
        if constexpr (N == 0) {
            static const TypeInfo& info = TypeInfo::DescribeInterface<IQuiet>(name)
                                              .Method("Hush", &IQuiet::Hush, {Param("level")})
                                              .Property("Volume", &IQuiet::Volume);
            return info;
        } else {
            // Volume is described twice, as a property and as the method get_Volume, both over the
            // same getter. DoubleOpen offers both forms, and the expected findings still list
            // Volume once per interface.
            static const TypeInfo& info = TypeInfo::DescribeInterface<IQuiet>(name)
                                              .Marker(ExplicitImplementationMarker{})
                                              .Method("Hush", &IQuiet::Hush, {Param("level")})
                                              .Property("Volume", &IQuiet::Volume)
                                              .Method("get_Volume", &IQuiet::Volume);
            return info;
        }
    }
};
using ILoud = IQuiet<0>;
using IMuted = IQuiet<2>;

// Implements the interfaces; which members it offers, and how, is the
// description's.
class Speaker : public Object, public ILoud, public IQuiet<1>, public IMuted {
public:
    // One override satisfies the pure virtual Hush of all three interfaces, as their signatures
    // are equal; the same holds for Volume.
    int32_t Hush(int32_t level) override { return level; }
    int32_t Volume() const override { return 1; }
    const TypeInfo& Type() const override { return StaticType(); }
    static const TypeInfo& StaticType();
};

// A description names members of the class it describes.
template <int N>
class SpeakerAs : public Speaker {
public:
    // Overridden again so that &SpeakerAs<N>::Hush is a member of the described class itself and
    // not one inherited from Speaker.
    int32_t Hush(int32_t level) override { return level + N; }
    int32_t Volume() const override { return N; }
    // HushWide and HushOut exist to be described under the name "Hush" with a parameter that
    // differs from the interface's int32_t: a wider type here, a reference below.
    int32_t HushWide(int64_t) { return N; }
    int32_t HushOut(int32_t& level) { return level; }
    const TypeInfo& Type() const override { return StaticType(); }
    // Has no general definition: each N in use is specialised below, and a new N without a
    // specialisation would fail to link.
    static const TypeInfo& StaticType();
};

// Names no interface although the C++ class derives from three. The audit goes by descriptions, so
// each class below states with Interface which ones count for it; OpenHush, for one, gets no
// finding for IMuted.
const TypeInfo& Speaker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<Speaker>("Speaker");
    return info;
}

template <class T>
std::unique_ptr<Object> MakeSpeaker() {
    // Returns the object as its base, Object, so that one factory signature serves every speaker
    // class.
    return std::make_unique<T>();
}

// Offers everything of the unmarked interface publicly: never audited.
using LoudSpeaker = SpeakerAs<0>;
template <>
const TypeInfo& LoudSpeaker::StaticType() {
    // Hush and Volume match the interface exactly, as in DoubleOpen; the missing marker on ILoud
    // is the one reason no finding appears.
    static const TypeInfo& info = TypeInfo::Describe<LoudSpeaker>("LoudSpeaker")
                                      .Base<Speaker>()
                                      .Interface<ILoud>()
                                      .Method("Hush", &LoudSpeaker::Hush, {Param("level")})
                                      .Property("Volume", &LoudSpeaker::Volume)
                                      .Factory(&MakeSpeaker<LoudSpeaker>);
    return info;
}

// Implements explicitly; its public methods of the same name differ in a
// parameter's name, type or passing mode.
using NearMiss = SpeakerAs<1>;
template <>
const TypeInfo& NearMiss::StaticType() {
    // The explicit members are non-public and carry the interface name as a prefix. Of the three
    // public Hush methods the first has the right type but calls its parameter "volume", while the
    // other two say "level" but take int64_t or a reference. None may count as the interface's
    // Hush, so a match needs name, type and passing mode together.
    static const TypeInfo& info = TypeInfo::Describe<NearMiss>("NearMiss")
                                      .Base<Speaker>()
                                      .Interface<IQuiet<1>>()
                                      .NonPublicMethod("IQuiet::Hush", &NearMiss::Hush, {Param("level")})
                                      .NonPublicProperty("IQuiet::Volume", &NearMiss::Volume, nullptr)
                                      .Method("Hush", &NearMiss::Hush, {Param("volume")})
                                      .Method("Hush", &NearMiss::HushWide, {Param("level")})
                                      .Method("Hush", &NearMiss::HushOut, {Param("level")})
                                      .Factory(&MakeSpeaker<NearMiss>);
    return info;
}

// Offers the marked method publicly.
using OpenHush = SpeakerAs<2>;
template <>
const TypeInfo& OpenHush::StaticType() {
    // Hush(int32_t level) equals the marked method, which makes one finding. Volume is not
    // described at all, and a member that is merely absent is not reported.
    static const TypeInfo& info = TypeInfo::Describe<OpenHush>("OpenHush")
                                      .Base<Speaker>()
                                      .Interface<IQuiet<1>>()
                                      .Method("Hush", &OpenHush::Hush, {Param("level")})
                                      .Factory(&MakeSpeaker<OpenHush>);
    return info;
}

// Offers the method both marked interfaces declare, and a marked property.
using DoubleOpen = SpeakerAs<3>;
template <>
const TypeInfo& DoubleOpen::StaticType() {
    // Two offered members times two marked interfaces make four findings, grouped by interface in
    // the order they are named here.
    static const TypeInfo& info = TypeInfo::Describe<DoubleOpen>("DoubleOpen")
                                      .Base<Speaker>()
                                      .Interface<IQuiet<1>>()
                                      .Interface<IMuted>()
                                      .Method("Hush", &DoubleOpen::Hush, {Param("level")})
                                      .Property("Volume", &DoubleOpen::Volume)
                                      .Method("get_Volume", &DoubleOpen::Volume)
                                      .Factory(&MakeSpeaker<DoubleOpen>);
    return info;
}

// Offends, but cannot be made.
using AbstractOpen = SpeakerAs<4>;
template <>
const TypeInfo& AbstractOpen::StaticType() {
    // The same offence as in OpenHush, but without a Factory call. That omission is what keeps the
    // class out of the findings; the C++ class itself is not abstract.
    static const TypeInfo& info = TypeInfo::Describe<AbstractOpen>("AbstractOpen")
                                      .Base<Speaker>()
                                      .Interface<IQuiet<1>>()
                                      .Method("Hush", &AbstractOpen::Hush, {Param("level")});
    return info;
}

// The exit code and the written lines of one audit: 1 with findings and 0 without.
struct AuditRun {
    int Code = 0;
    std::vector<std::string> Lines;
};

template <class... T>
AuditRun RunAudit(void (*module)(TypeRegistry&) = nullptr) {
    TypeRegistry registry;
    // The module is optional. RunAudit<>(&RegisterTypes) passes an empty type list, so the fold
    // below adds nothing and the module's classes are audited alone.
    if (module != nullptr) registry.AddModule("Veltor.Mods.Common", module);
    (registry.Add<T>(), ...);
    Veltor::Testing::UtilityTestContent content(registry);
    UtilityContext context(content);
    AuditRun run;
    context.SetLineSink([&](std::string_view line) { run.Lines.emplace_back(line); });
    ExplicitInterfaceAuditCommand command;
    const std::vector<std::string> arguments = {std::string(command.Name())};
    EXPECT_TRUE(command.ValidateArguments(arguments));
    run.Code = command.Run(context, arguments);
    // The output is one line per finding and a closing total, or no line at all. Six lines
    // therefore mean five findings, and the empty case is handled apart because subtracting 1 from
    // an unsigned 0 would wrap around.
    EXPECT_EQ(command.FindingCount(), static_cast<int32_t>(run.Lines.empty() ? 0 : run.Lines.size() - 1));
    return run;
}

// Five classes are registered and two of them offend, OpenHush once and DoubleOpen four times. The
// findings follow the order in which the classes were added.
TEST(ExplicitInterfaceAuditCommandTest, PublicMembersOfMarkedInterfacesAreFindings) {
    const AuditRun run = RunAudit<LoudSpeaker, NearMiss, OpenHush, AbstractOpen, DoubleOpen>();
    EXPECT_EQ(run.Code, 1);
    const std::vector<std::string> expected{
        "OpenHush offers publicly the member it must implement explicitly: IQuiet.Hush",
        "DoubleOpen offers publicly the member it must implement explicitly: IQuiet.Hush",
        "DoubleOpen offers publicly the member it must implement explicitly: IQuiet.Volume",
        "DoubleOpen offers publicly the member it must implement explicitly: IMuted.Hush",
        "DoubleOpen offers publicly the member it must implement explicitly: IMuted.Volume",
        "Members to implement explicitly that classes offer publicly: 5",
    };
    EXPECT_EQ(run.Lines, expected);
}

// The same fixtures without the two offenders give exit code 0 and no lines, not even a total of
// 0.
TEST(ExplicitInterfaceAuditCommandTest, NoFindingsWriteNothing) {
    const AuditRun fixtures = RunAudit<LoudSpeaker, NearMiss, AbstractOpen>();
    EXPECT_EQ(fixtures.Code, 0);
    EXPECT_TRUE(fixtures.Lines.empty());
    // The shared rules' own classes keep the rule.
    const AuditRun ours = RunAudit<>(&RegisterTypes);
    EXPECT_EQ(ours.Code, 0);
    // Compared with an empty vector rather than tested for emptiness, so that a failure prints the
    // offending members.
    EXPECT_EQ(ours.Lines, std::vector<std::string>{});

    ExplicitInterfaceAuditCommand command;
    // Nothing may follow the command name, and the surplus argument is refused at validation.
    const std::vector<std::string> extra = {std::string(command.Name()), "more"};
    EXPECT_FALSE(command.ValidateArguments(extra));
}

} // namespace ExplicitInterfaceAuditCommandTests
} // namespace Veltor::Common
