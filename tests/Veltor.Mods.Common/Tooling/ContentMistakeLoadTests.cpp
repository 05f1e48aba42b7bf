// Content mistakes that a match would otherwise meet only when an entity
// first draws or an effect first shows, inside a world tick: each is
// written into a copy of the sample package, and the headless match refuses
// the copy while it loads, naming the rules file, the entity type (or
// weapon) and the field (or the sequences file and the sprite file it
// names).

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ContentMistakeLoadTests {

namespace fs = std::filesystem;

// One text edit to a copy of the sample package, with what the refusal must say about it.
struct Mistake {
    std::string name;
    // The file of the package, and the first text of it that the mistake
    // replaces.
    std::string file;
    // Must occur in the file, and its first occurrence must be the intended one, since later ones
    // stay untouched.
    std::string find;
    std::string replaceWith;
    // The manifest loses its fonts.
    bool withoutFonts = false;
    // Fragments that are searched for one by one, so the message may order them freely and put
    // other words between them.
    std::vector<std::string> named;
};

// Serves both as the text to find and as the start of its replacement, so added entries land
// directly below the Extends line and inside the same entity. The tabs and line ends must match
// the rules file exactly.
const std::string Scout = "Crimson-Scout:\n\tExtends: ^armed\n";
// The entries bring their own indentation, one tab for a heading and two for its fields, and must
// end with a line break, or the next line of the file would be joined to the last field.
std::string ScoutWith(const std::string& entries) { return Scout + entries; }

const std::vector<Mistake>& Mistakes() {
    // Most rows name a sequence, image or file that does not exist; the last two give a number
    // that is too large and a font while the manifest has none. The expected fragments spell the
    // entity in lower case, "crimson-scout", although the rules file writes "Crimson-Scout".
    static const std::vector<Mistake> mistakes = {
        {"a facing overlay's sequence",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tFacingOverlay:\n\t\tSequence: sideways\n"),
         false,
         {"rules/units.yaml:", "crimson-scout.FacingOverlay.Sequence", "'sideways'", "'crimson-scout'"}},
        {"an opening overlay's sequence in its own image",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tOpeningOverlay:\n\t\tImage: crimson-lancer\n\t\tIdleSequence: hatch\n"),
         false,
         {"rules/units.yaml:", "crimson-scout.OpeningOverlay.IdleSequence", "'hatch'", "'crimson-lancer'"}},
        {"a weapon mount's flash",
         "rules/units.yaml",
         "\t\tWeaponName: crimson-repeater\n",
         "\t\tWeaponName: crimson-repeater\n\t\tFlashSequence: muzzle\n",
         false,
         {"rules/units.yaml:", "crimson-scout.WeaponMount.FlashSequence", "'muzzle'"}},
        {"a sprite body's image",
         "rules/units.yaml",
         "\t\tImage: crimson-scout\n",
         "\t\tImage: crimson-scout-ghost\n",
         false,
         {"rules/units.yaml:", "crimson-scout.SpriteBody.Image", "'crimson-scout-ghost'"}},
        {"the effect a warhead leaves",
         "rules/weapons.yaml",
         "Sequences: impact",
         "Sequences: smoke",
         false,
         {"rules/weapons.yaml:", "Weapon crimson-repeater", "Sequences", "'smoke'", "'explosion'"}},
        {"a death animation",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tDeathAnimationSpawner:\n\t\tUntypedDeathSequence: crumble\n"),
         false,
         {"rules/units.yaml:", "crimson-scout.DeathAnimationSpawner.UntypedDeathSequence", "'crumble'"}},
        {"the effect of a concealment",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tConcealment:\n\t\tEffectImage: explosion\n\t\tRevealEffectSequence: shimmer\n"),
         false,
         {"rules/units.yaml:", "crimson-scout.Concealment.RevealEffectSequence", "'shimmer'", "'explosion'"}},
        {"a trail an entity leaves",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tTrailEmitter:\n\t\tImage: explosion\n\t\tSequences: puff\n"),
         false,
         {"rules/units.yaml:", "crimson-scout.TrailEmitter.Sequences", "'puff'", "'explosion'"}},
        {"the smoke a shot leaves",
         "rules/weapons.yaml",
         "Projectile: InstantImpact",
         "Projectile: Ballistic\n\t\tTrailImage: explosion\n\t\tTrailSequences: smoke",
         false,
         {"rules/weapons.yaml:", "Weapon crimson-repeater", "TrailSequences", "'smoke'", "'explosion'"}},
        {"a line flash's launch effect",
         "rules/weapons.yaml",
         "Projectile: InstantImpact",
         "Projectile: LineFlash\n\t\tLaunchEffectImage: explosion\n\t\tLaunchEffectSequence: muzzle",
         false,
         {"rules/weapons.yaml:", "Weapon crimson-repeater", "LaunchEffectSequence", "'muzzle'", "'explosion'"}},
        {"a sequence's sprite file that the package lacks",
         "sequences/units.yaml",
         "\t\tFilename: images/crimson-scout.png\n",
         "\t\tFilename: images/crimson-scout-ghost.png\n",
         false,
         {"sequences/units.yaml:", "images/crimson-scout-ghost.png"}},
        {"a pip row across the screen",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tStoragePips:\n\t\tPipCount: 5000\n"),
         false,
         {"rules/units.yaml:", "'crimson-scout'", "Field 'PipCount'", "5000"}},
        {"a text marker without fonts",
         "rules/units.yaml",
         Scout,
         ScoutWith("\tTextDecoration:\n\t\tText: scout\n\t\tFont: Regular\n"),
         true,
         {"rules/units.yaml:", "'crimson-scout'", "Field 'Font'", "'Regular'"}},
    };
    return mistakes;
}

// The manifest without its FontsSection block.
std::string WithoutFonts(const std::string& manifest) {
    const std::size_t start = manifest.find("FontsSection:\n");
    if (start == std::string::npos) return manifest;
    // The search text includes the line break, so one is sure to be found here and end lands on
    // the line after the heading.
    std::size_t end = manifest.find('\n', start) + 1;
    // Indented lines belong to the block, and a line that starts otherwise, even an empty one,
    // ends it. In "A:\nFontsSection:\n\tRegular: x\nB:\n" start is 3 and end goes from 17 to 29,
    // where "B" stops the loop, leaving "A:\nB:\n".
    while (end < manifest.size() && (manifest[end] == ' ' || manifest[end] == '\t')) {
        const std::size_t next = manifest.find('\n', end);
        // A last line without a line break takes end to the size of the text, which stops the loop
        // and makes the second substr below empty.
        end = next == std::string::npos ? manifest.size() : next + 1;
    }
    return manifest.substr(0, start) + manifest.substr(end);
}

TEST(ContentMistakes, EachIsRefusedWhileTheMatchLoadsNamingFileTypeAndField) {
    ::Veltor::Testing::TempDirectory temp;
    int index = 0;
    for (const Mistake& mistake : Mistakes()) {
        // Each case works in its own numbered folder, 0/sample, 1/sample and so on, so that one
        // mistake cannot show up in the next case. The package folder itself is still called
        // sample.
        const fs::path package = temp / std::to_string(index++) / "sample";
        fs::create_directories(package.parent_path());
        // The recursive copy creates the package folder, but not its parent, which is why the
        // parent is made first.
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", package, fs::copy_options::recursive);
        std::string text = ::Veltor::Testing::ReadFileText(package / mistake.file);
        const std::size_t at = text.find(mistake.find);
        // Without this check a changed sample package would make replace throw for a position past
        // the end. The assertion ends the whole test, so the cases after it do not run.
        ASSERT_NE(at, std::string::npos) << mistake.name;
        text.replace(at, mistake.find.size(), mistake.replaceWith);
        ::Veltor::Testing::WriteFileText(package / mistake.file, text);
        if (mistake.withoutFonts)
            ::Veltor::Testing::WriteFileText(package / "manifest.yaml",
                                             WithoutFonts(::Veltor::Testing::ReadFileText(package / "manifest.yaml")));

        HeadlessMatchSettings settings;
        settings.ContentFolder = package;
        settings.TickLimit = 5;
        // Construction and run share the block, so a refusal from either counts. An exception that
        // is not an Error is not caught here and fails the test without the fragments being
        // compared.
        try {
            const HeadlessMatchResult result = HeadlessMatchRunner(settings).Run();
            ADD_FAILURE() << mistake.name << ": the match ran " << result.Ticks << " ticks";
        } catch (const Error& error) {
            const std::string message = error.what();
            // A missing fragment does not stop the loop, so one run reports each fragment the
            // message lacks.
            for (const std::string& named : mistake.named)
                EXPECT_NE(message.find(named), std::string::npos) << mistake.name << ": " << message;
        }
    }
}

} // namespace ContentMistakeLoadTests
} // namespace Veltor::Common
