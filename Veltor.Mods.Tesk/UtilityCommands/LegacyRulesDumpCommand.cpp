/*
 * Prints a block of data-tree text for each type named in two lists of a legacy rules file,
 * drawing on that file and an art file. Run opens both files into members, then hands each list to
 * DumpTypes, which needs those members filled and throws otherwise. For each type, the rules
 * section supplies the simple settings, the art section of the same name adds footprint, animation
 * and colour facts, and a fixed set of closing lines ends the block. Output goes line by line
 * through Print to the stored context, so text already printed stays on the console when a later
 * step throws.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyRulesDumpCommand.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyIniText.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include <array>
#include <optional>

namespace Veltor::Tesk {

namespace LegacyRulesDumpCommandDetail {

// The rules keys of a type block, in the order they are printed.
struct RulesKeyLines {
    std::string_view Key;
    std::string_view Label;
    std::string_view Prefix;
    // Folds only the printed value; the key lookup is unaffected.
    bool LowerCase = false;
    std::string_view Suffix;
};

// A row gives two lines: the label, then prefix, value and suffix joined. With Sight=5 the output
// is "RevealsShroud:" followed by "Range: 5c0", the suffix turning the plain number into a cell
// distance.
constexpr std::array<RulesKeyLines, 7> ValueKeys{{
    {Common::IsoMapImporter::TitleKey, "\tTooltip:", "\t\tName: ", false, ""},
    {"Prerequisite", "\tBuildable:", "\t\tPrerequisites: ", true, ""},
    {"TechLevel", "\tBuildLevel:", "\t\tLevel: ", false, ""},
    {"Cost", "\tValued:", "\t\tCost: ", false, ""},
    {"Sight", "\tRevealsShroud:", "\t\tRange: ", false, "c0"},
    {"Strength", "\tHealth:", "\t\tHP: ", false, ""},
    {"Armor", "\tArmor:", "\t\tType: ", false, ""},
}};

// Compared exactly, letter case included, so "Yes" or "true" does not match where this constant is
// used.
constexpr std::string_view Affirmative = "yes";
constexpr std::string_view MovementKey = "Locomotor";
constexpr std::string_view MovementValue = "Hover";
constexpr std::string_view MovementLine = "\tHovers:";
constexpr std::string_view CrushableKey = "Crushable";
constexpr std::string_view CrushableLine = "\tCrushable:";
constexpr std::array<std::string_view, 2> WeaponKeys{"Primary", "Secondary"};
constexpr std::string_view WeaponLabel = "\tArmament:";
constexpr std::string_view WeaponPrefix = "\t\tWeapon: ";

constexpr std::string_view FootprintKey = "Foundation";
constexpr std::string_view SpecialFootprint = "Custom";
constexpr std::string_view SpecialFootprintLine = "\tCustomFootprint:";
constexpr std::string_view BuildingLabel = "\tBuilding:";
constexpr std::string_view DimensionsKey = "Dimensions";
constexpr std::string_view DimensionsPrefix = "\t\tDimensions: ";
constexpr std::string_view SizeFirst = "\t\tSize: ";
constexpr std::string_view SizeSecond = ",";
constexpr std::string_view GridLead = "\t\tFootprint:";
constexpr std::string_view GridRow = " ";
constexpr std::string_view GridCell = "x";
constexpr std::string_view BuildupKey = "Buildup";
constexpr std::string_view NoneValue = "none";
constexpr std::string_view BuildupLine = "\tWithMakeAnimation:";
constexpr std::string_view RemapKey = "Remapable";
constexpr std::string_view ModelKey = "Voxel";

constexpr std::string_view HiddenKey = "Invisible";
constexpr std::string_view TurretKey = "Turret";
constexpr std::string_view TurretLine = "\tTurreted:";
constexpr std::string_view NoTurretLine = "\tBodyOrientation:";
constexpr std::string_view RemapLine = "\tWithParticipantColour:";
constexpr std::string_view ImageKey = "Image";
constexpr std::string_view ImagePrefix = "\tImage: ";
constexpr std::array<std::string_view, 4> ClosingLines{
    "\tSelectable:", "\tHitShape:", "\tAutoTarget:", "\tMustBeDestroyed:"};

// Takes the values and ignores the keys, so an entry such as 7=ABC contributes ABC. Duplicates are
// kept, and a name listed twice is dumped twice.
std::vector<std::string> ListValues(const Common::IniFile& file, std::string_view section) {
    std::vector<std::string> values;
    for (const auto& [key, value] : file.GetSection(section)) values.push_back(value);
    return values;
}

} // namespace LegacyRulesDumpCommandDetail

namespace RulesDumpText = LegacyRulesDumpCommandDetail;

// The command name itself is the first argument, hence three for two files.
bool LegacyRulesDumpCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() >= 3;
}

void LegacyRulesDumpCommand::Print(std::string_view line) const {
    Common::MapImportSupport::WriteConsoleLine(context_, line);
}

// Keeps a plain pointer to the context, which must outlive later prints through this object. The
// argument count is checked again here because arguments[1] and arguments[2] are indexed directly.
int LegacyRulesDumpCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    context_ = &context;
    if (arguments.size() < 3) throw IndexOutOfRangeError("The dump needs a rules file and an art file.");
    rules_ = std::make_unique<Common::IniFile>(std::make_unique<FileStream>(arguments[1], FileOpenMode::Read));
    art_ = std::make_unique<Common::IniFile>(std::make_unique<FileStream>(arguments[2], FileOpenMode::Read));

    const std::vector<std::string> first = RulesDumpText::ListValues(*rules_, FirstListSection);
    Print(FirstHeading);
    Print("");
    DumpTypes(first, false);
    // Looked up only after the first list is printed, so a missing second section raises its error
    // with the first half of the dump already out.
    const std::vector<std::string> second = RulesDumpText::ListValues(*rules_, SecondListSection);
    Print(SecondHeading);
    Print("");
    // Types of the second list start with the remap flag on, those of the first with it off; this
    // is the sole difference in how the two lists are treated.
    DumpTypes(second, true);
    return 0;
}

void LegacyRulesDumpCommand::DumpTypes(std::span<const std::string> names, bool initialFlag) {
    if (rules_ == nullptr || art_ == nullptr) throw InvalidOperationError("The rules and art files are not read yet.");
    for (const std::string& name : names) {
        const Common::IniSection section = rules_->GetSection(name, true);
        Print(section.Name() + std::string(HeaderSuffix));
        for (const RulesDumpText::RulesKeyLines& key : RulesDumpText::ValueKeys) {
            const std::string value = section.GetValue(key.Key, "");
            // An absent key and an empty value look the same here, and both drop the label as
            // well, so no label is left without its value line.
            if (value.empty()) continue;
            Print(key.Label);
            Print(std::string(key.Prefix) + (key.LowerCase ? AsciiLowerCase(value) : value) + std::string(key.Suffix));
        }
        if (section.GetValue(RulesDumpText::MovementKey, "") == RulesDumpText::MovementValue)
            Print(RulesDumpText::MovementLine);
        if (section.GetValue(RulesDumpText::CrushableKey, "") == RulesDumpText::Affirmative)
            Print(RulesDumpText::CrushableLine);
        // Each weapon present gets its own label line, so a type with both keys prints the label
        // twice.
        for (const std::string_view key : RulesDumpText::WeaponKeys) {
            const std::string value = section.GetValue(key, "");
            if (value.empty()) continue;
            Print(RulesDumpText::WeaponLabel);
            Print(std::string(RulesDumpText::WeaponPrefix) + value);
        }

        // Restarted for every type, so one type's art keys cannot affect the next.
        bool flag = initialFlag;
        // Types without an art section skip footprint, animation and art-driven flag changes but
        // still get the rest of their block.
        if (LegacyIniText::HasSection(*art_, AsciiLowerCase(name))) {
            const Common::IniSection artSection = art_->GetSection(name);
            const std::string footprint = artSection.GetValue(RulesDumpText::FootprintKey, "");
            if (!footprint.empty()) {
                // "3x2" splits into "3" and "2". Only the first and last parts are used, and text
                // without a lower-case x gives one part that serves as both, which is how a plain
                // "Custom" is recognised by either comparison.
                const std::vector<std::string> parts = LegacyIniText::Split(footprint, 'x');
                if (parts.front() == RulesDumpText::SpecialFootprint ||
                    parts.back() == RulesDumpText::SpecialFootprint) {
                    Print(RulesDumpText::SpecialFootprintLine);
                } else {
                    Print(RulesDumpText::BuildingLabel);
                    const std::string dimensions = artSection.GetValue(RulesDumpText::DimensionsKey, "");
                    if (!dimensions.empty()) Print(std::string(RulesDumpText::DimensionsPrefix) + dimensions);
                    // Prints the parts as text, before they are parsed, so "3x2" gives "Size: 3,2"
                    // whether or not the parts are numbers.
                    Print(std::string(RulesDumpText::SizeFirst) + parts.front() +
                          std::string(RulesDumpText::SizeSecond) + parts.back());
                    // A part that is no number counts as 0, and a zero or negative size simply
                    // runs no loop: the dump goes on with a shorter footprint line instead of
                    // failing.
                    const int32_t width = LegacyIniText::Int32OrZero(parts.front());
                    const int32_t height = LegacyIniText::Int32OrZero(parts.back());
                    // Rows are written on a single line, each led by a space. For "3x2" the result
                    // is "Footprint: xxx xxx".
                    std::string grid(RulesDumpText::GridLead);
                    for (int32_t row = 0; row < height; ++row) {
                        grid += RulesDumpText::GridRow;
                        for (int32_t cell = 0; cell < width; ++cell) grid += RulesDumpText::GridCell;
                    }
                    Print(grid);
                }
            }
            const std::string buildup = artSection.GetValue(RulesDumpText::BuildupKey, "");
            if (!buildup.empty() && buildup != RulesDumpText::NoneValue) Print(RulesDumpText::BuildupLine);
            // The art key can turn the flag on as well as off. Text other than true or false,
            // including an absent key, leaves the starting value.
            if (const std::optional<bool> remap =
                    LegacyIniText::TryParseBool(artSection.GetValue(RulesDumpText::RemapKey, "")))
                flag = *remap;
            // Comes after the remap key so that it wins: a type with Remapable=true and Voxel=yes
            // ends up with the flag off. The rules' Invisible key below overrides in the same way.
            if (artSection.GetValue(RulesDumpText::ModelKey, "") == RulesDumpText::Affirmative) flag = false;
        }
        if (section.GetValue(RulesDumpText::HiddenKey, "") == RulesDumpText::Affirmative) flag = false;
        // One of the two lines is printed for every type, whether or not it has art.
        Print(section.GetValue(RulesDumpText::TurretKey, "") == RulesDumpText::Affirmative
                  ? RulesDumpText::TurretLine
                  : RulesDumpText::NoTurretLine);
        if (flag) Print(RulesDumpText::RemapLine);
        const std::string image = section.GetValue(RulesDumpText::ImageKey, "");
        if (!image.empty() && image != RulesDumpText::NoneValue)
            Print(std::string(RulesDumpText::ImagePrefix) + AsciiLowerCase(image));
        for (const std::string_view line : RulesDumpText::ClosingLines) Print(line);
        Print("");
    }
}

} // namespace Veltor::Tesk
