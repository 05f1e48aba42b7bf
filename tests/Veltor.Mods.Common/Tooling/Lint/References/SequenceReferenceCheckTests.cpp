/*
 * Exercises a lint check that takes sequence names out of config and projectile fields and looks
 * them up among the sequences defined for an image. The small config and projectile types carry
 * markers that pair a sequence field with an image field by name, and the helpers fill them in.
 * The tests put them into rule sets, run the check and compare the collected errors and warnings.
 * Missing names become report lines, whereas data the check cannot interpret raises an exception
 * and ends the run.
 */
#include "Veltor.Mods.Common/Tooling/Lint/References/SequenceReferenceCheck.h"

#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SequenceReferenceCheckTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::LintRules;
using ::Veltor::Testing::LintSequences;

// Sequence names of the sprite body's images, of its own image field, and
// prefixes.
class SequenceUserConfig final : public ComponentConfig {
public:
    // Its marker names no image field, so this name is looked up in the images of the entity's
    // sprite body, the per-faction ones included.
    std::string BodySequence;
    std::string Image;
    std::vector<std::string> OwnSequences;
    // An entry is accepted when some sequence of the image starts with it, so "sh" passes for an
    // image that has shut. A miss is a warning rather than an error.
    std::vector<std::string> Prefixes;
    OrderedMap<std::string, std::string> ByName;
    std::string Optional;
    std::string OptionalImage;

    // Markers refer to fields by the text given to Field, so a renamed field must change in both
    // places. The static is built on the first call, and later calls return the same object.
    static const TypeInfo& StaticType() {
        using C = SequenceUserConfig;
        static const TypeInfo& info = TypeInfo::Describe<C>("SequenceUserConfig")
                                          .Base<ComponentConfig>()
                                          .Field("BodySequence", &C::BodySequence)
                                          .Field("Image", &C::Image)
                                          .Field("OwnSequences", &C::OwnSequences)
                                          .Field("Prefixes", &C::Prefixes)
                                          .Field("ByName", &C::ByName)
                                          .Field("Optional", &C::Optional)
                                          .Field("OptionalImage", &C::OptionalImage)
                                          .Marker(SequenceReferenceMarker{"BodySequence"})
                                          .Marker(SequenceReferenceMarker{"OwnSequences", "Image"})
                                          .Marker(SequenceReferenceMarker{"Prefixes", "Image", true})
                                          .Marker(SequenceReferenceMarker{"ByName", "Image", false, false, 2})
                                          .Marker(SequenceReferenceMarker{"Optional", "OptionalImage", false, true})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its image field holds a number.
class NumberImageConfig final : public ComponentConfig {
public:
    int32_t Number = 0;
    std::string Sequence;
    static const TypeInfo& StaticType() {
        using C = NumberImageConfig;
        static const TypeInfo& info = TypeInfo::Describe<C>("NumberImageConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Number", &C::Number)
                                          .Field("Sequence", &C::Sequence)
                                          .Marker(SequenceReferenceMarker{"Sequence", "Number"})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class MarkedProjectile final : public ProjectileDefinition {
public:
    std::string Image;
    std::string Sequence;
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        using C = MarkedProjectile;
        static const TypeInfo& info = TypeInfo::Describe<C>("MarkedProjectile")
                                          .Base<ProjectileDefinition>()
                                          .Field("Image", &C::Image)
                                          .Field("Sequence", &C::Sequence)
                                          .Marker(SequenceReferenceMarker{"Sequence", "Image"})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Marked without an image field, which a projectile must name.
class StrayProjectile final : public ProjectileDefinition {
public:
    std::string Sequence;
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StrayProjectile>("StrayProjectile")
                                          .Base<ProjectileDefinition>()
                                          .Field("Sequence", &StrayProjectile::Sequence)
                                          .Marker(SequenceReferenceMarker{"Sequence"})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// fly is defined for tank but not for tank-north, which lets a test tell the default image from a
// faction's own. crate shares no sequence name with either, so a lookup in the wrong image shows
// up as a failure.
constexpr std::string_view Sequences = "tank:\n    idle:\n    move:\n    fly:\n"
                                       "tank-north:\n    idle:\n    move:\n"
                                       "crate:\n    open:\n    shut:\n";

std::shared_ptr<ComponentConfig> Faction(std::string name) {
    auto faction = std::make_shared<FactionConfig>();
    faction->InternalName = std::move(name);
    return faction;
}

std::shared_ptr<SpriteBodyConfig> Body(std::string image) {
    auto body = std::make_shared<SpriteBodyConfig>();
    body->Image = std::move(image);
    return body;
}

// Leaves the lists, the map and Optional empty, so next to a sprite body only bodySequence can
// draw a report. The images are filled in because an empty Image is an error even when there are
// no names to look up.
std::shared_ptr<SequenceUserConfig> User(std::string bodySequence) {
    auto user = std::make_shared<SequenceUserConfig>();
    user->BodySequence = std::move(bodySequence);
    // Written with a capital although the sequences define crate: image names are lowered before
    // the lookup, and the reports print the lowered form.
    user->Image = "Crate";
    user->OptionalImage = "crate";
    return user;
}

LintLines Check(const std::shared_ptr<const RuleSet>& rules, const LintSequences& sequences) {
    LintLines lines;
    SequenceReferenceCheck::Check(lines.OnError, lines.OnWarning, *rules, *sequences.cache);
    return lines;
}

TEST(SequenceReferenceCheck, TheBodysImagesAreEachCheckedOnce) {
    LintSequences sequences(Sequences);
    // The same image under every faction: one report.
    LintLines same =
        Check(LintRules({{"world", {Faction("north"), Faction("south")}}, {"tank", {Body("Tank"), User("dive")}}}),
              sequences);
    // An assertion rather than an expectation, because the lines below index Errors[0] and the
    // test must stop here when the list is empty.
    ASSERT_EQ(same.Errors.size(), 1u);
    EXPECT_NE(same.Errors[0].find("'tank'"), std::string::npos) << same.Errors[0];
    EXPECT_NE(same.Errors[0].find("'dive'"), std::string::npos) << same.Errors[0];
    EXPECT_NE(same.Errors[0].find("tank.SequenceUser.BodySequence"), std::string::npos) << same.Errors[0];

    // North's own image lacks it, the default has it.
    auto body = Body("tank");
    // The key is the InternalName given to Faction. South gets no entry and so falls back to tank.
    body->ImagesByFaction.Add("north", "Tank-North");
    LintLines keyed =
        Check(LintRules({{"world", {Faction("north"), Faction("south")}}, {"tank", {body, User("fly")}}}), sequences);
    ASSERT_EQ(keyed.Errors.size(), 1u);
    EXPECT_NE(keyed.Errors[0].find("'tank-north'"), std::string::npos) << keyed.Errors[0];

    // No sprite body: nothing is looked up.
    EXPECT_TRUE(Check(LintRules({{"tank", {User("dive")}}}), sequences).Errors.empty());
    EXPECT_TRUE(Check(LintRules({{"tank", {Body("tank"), User("fly")}}}), sequences).Errors.empty());
}

// The box has a tank body, yet the lists and the map are looked up in crate. Of open, lid and the
// empty entry, just lid is reported; of shut and hinge, just hinge, which makes two errors. The
// body sequence idle is still resolved against tank and passes.
TEST(SequenceReferenceCheck, AnImageFieldNamesTheOnlyImage) {
    LintSequences sequences(Sequences);
    auto user = User("idle");
    user->OwnSequences = {"open", "lid", ""};
    user->ByName.Add("one", "shut");
    user->ByName.Add("open", "hinge"); // keys are not asked for
    LintLines lines = Check(LintRules({{"box", {Body("tank"), user}}}), sequences);
    ASSERT_EQ(lines.Errors.size(), 2u);
    EXPECT_NE(lines.Errors[0].find("OwnSequences"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[0].find("'lid'"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[0].find("'crate'"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[1].find("'hinge'"), std::string::npos) << lines.Errors[1];

    // Empty image fields: skipped where allowed, an error where not.
    user->OwnSequences = {"nothing"};
    // The name is in no image, but the empty image field decides first: OwnSequences gets the
    // empty-field error instead of a missing-sequence one, and Optional gets no line at all.
    user->Optional = "nothing";
    user->Image.clear();
    user->OptionalImage.clear();
    // Emptied so that its error below can come only from the image field, which is checked even
    // when there are no names, as with the unfilled Prefixes.
    user->ByName.Clear();
    LintLines empty = Check(LintRules({{"box", {Body("tank"), user}}}), sequences);
    EXPECT_EQ(empty.Errors.size(), 3u); // OwnSequences, Prefixes and ByName share the empty field
    for (const std::string& error : empty.Errors)
        EXPECT_NE(error.find("image field 'Image' is empty"), std::string::npos) << error;
}

// Prefixes are compared with case, unlike image names. open matches the sequence open and sh
// matches shut, while Open fails on its capital and lid has no counterpart, giving two warnings in
// list order and no errors.
TEST(SequenceReferenceCheck, PrefixesCompareExactly) {
    LintSequences sequences(Sequences);
    auto user = User("idle");
    user->Prefixes = {"open", "sh", "Open", "lid"};
    LintLines lines = Check(LintRules({{"box", {Body("tank"), user}}}), sequences);
    EXPECT_TRUE(lines.Errors.empty());
    ASSERT_EQ(lines.Warnings.size(), 2u);
    EXPECT_NE(lines.Warnings[0].find("'Open'"), std::string::npos) << lines.Warnings[0];
    EXPECT_NE(lines.Warnings[1].find("'lid'"), std::string::npos) << lines.Warnings[1];
}

TEST(SequenceReferenceCheck, WhatTheCheckCannotReadEndsItsRun) {
    LintSequences sequences(Sequences);
    // An image field that is not text.
    LintLines lines;
    // The box has no sprite body, but the image field is read all the same, since the marker names
    // one.
    EXPECT_THROW(SequenceReferenceCheck::Check(lines.OnError, lines.OnWarning,
                                               *LintRules({{"box", {std::make_shared<NumberImageConfig>()}}}),
                                               *sequences.cache),
                 InvalidCastError);
    // An image the sequences do not define.
    auto unknown = User("idle");
    // Sequences defines tank, tank-north and crate, so this image is missing altogether and the
    // check throws. A known image that lacks a sequence gives an error line instead.
    unknown->Image = "jeep";
    unknown->OwnSequences = {"open"};
    EXPECT_THROW(SequenceReferenceCheck::Check(lines.OnError, lines.OnWarning,
                                               *LintRules({{"box", {Body("tank"), unknown}}}), *sequences.cache),
                 InvalidOperationError);
}

// gun has no projectile and is passed over. cannon's Crate is lowered and has open. mortar asks
// crate for fly, which belongs to tank, and flare fails on its empty image before its sequence
// matters, so two errors remain.
TEST(SequenceReferenceCheck, ProjectilesNameTheirImage) {
    LintSequences sequences(Sequences);
    auto weapon = [](std::string image, std::string sequence) {
        auto projectile = std::make_shared<MarkedProjectile>();
        projectile->Image = std::move(image);
        projectile->Sequence = std::move(sequence);
        auto definition = std::make_shared<WeaponDefinition>();
        definition->projectile = projectile;
        return definition;
    };
    LintLines lines = Check(LintRules({}, {{"gun", std::make_shared<WeaponDefinition>()},
                                           {"cannon", weapon("Crate", "open")},
                                           {"mortar", weapon("crate", "fly")},
                                           {"flare", weapon("", "fly")}}),
                            sequences);
    ASSERT_EQ(lines.Errors.size(), 2u);
    EXPECT_NE(lines.Errors[0].find("mortar"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[0].find("'fly'"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[1].find("flare"), std::string::npos) << lines.Errors[1];
    EXPECT_NE(lines.Errors[1].find("'Image' is empty"), std::string::npos) << lines.Errors[1];

    // A marked projectile field without an image field fails the run.
    auto stray = std::make_shared<WeaponDefinition>();
    // Its Sequence is left empty and the throw comes regardless: the trouble lies in the marker,
    // not in the value.
    stray->projectile = std::make_shared<StrayProjectile>();
    LintLines failing;
    EXPECT_THROW(SequenceReferenceCheck::Check(failing.OnError, failing.OnWarning, *LintRules({}, {{"stray", stray}}),
                                               *sequences.cache),
                 InvalidOperationError);
}

} // namespace SequenceReferenceCheckTests
} // namespace Veltor::Common
