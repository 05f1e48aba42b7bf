#pragma once

// One weapon impact case of a run: its generated name, the weapon (the name
// of its catalogue definition), the variant and whether the weapon is aimed
// at a spawned test entity or at the centre of the subject cell.

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCaseVariant.h"

#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioDefinition;

class ScenarioCase {
public:
    static constexpr char NameSeparator = '-';
    static constexpr std::string_view EntityText = "entity";
    static constexpr std::string_view PositionText = "position";
    static constexpr std::string_view GroundText = "ground";
    static constexpr std::string_view WaterText = "water";

    ScenarioCase(std::string name, std::string weaponName, ScenarioCaseVariant variant, bool targetsEntity)
        : name_(std::move(name)), weaponName_(std::move(weaponName)), variant_(variant), targetsEntity_(targetsEntity) {
    }

    const std::string& Name() const noexcept { return name_; }
    const std::string& WeaponName() const noexcept { return weaponName_; }
    ScenarioCaseVariant Variant() const noexcept { return variant_; }
    bool TargetsEntity() const noexcept { return targetsEntity_; }

    // The catalogue definition of the weapon.
    const ScenarioDefinition& Definition() const;
    std::string_view VariantText() const noexcept {
        return variant_ == ScenarioCaseVariant::Ground ? GroundText : WaterText;
    }

private:
    std::string name_;
    std::string weaponName_;
    ScenarioCaseVariant variant_;
    bool targetsEntity_;
};

} // namespace Veltor::Yarv2
