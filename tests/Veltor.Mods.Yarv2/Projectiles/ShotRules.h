#pragma once

// Loads a weapon whose projectile is of the second game's kind, with one
// line of the weapon's own (in place of its range) and one of the projectile's, and checks that it
// loads or is refused with a ContentError naming the kind.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Veltor::Yarv2::Testing {

struct ShotRulesCase {
    const char* weaponLine;
    const char* projectileLine;
    bool loads;
};

inline void ExpectShotRules(const std::string& kind, std::initializer_list<ShotRulesCase> cases) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &Common::RegisterTypes);
    types.AddModule("Veltor.Mods.Yarv2", &RegisterTypes);
    for (const ShotRulesCase& c : cases) {
        // The weapon's line stands in for its range.
        std::string text = "Weapon:\n\t" + std::string(*c.weaponLine != '\0' ? c.weaponLine : "Range: 5c0") + "\n";
        text += "\tProjectile: " + kind + "\n";
        if (*c.projectileLine != '\0') text += std::string("\t\t") + c.projectileLine + "\n";
        SCOPED_TRACE(text);
        std::vector<TextEntry> entries = ParseTextString(text, "weapon.yaml", true);
        try {
            WeaponDefinition weapon(types, entries.at(0).Node());
            EXPECT_TRUE(c.loads);
            EXPECT_NE(weapon.projectile, nullptr);
        } catch (const ContentError& error) {
            EXPECT_FALSE(c.loads) << error.what();
            EXPECT_NE(std::string(error.what()).find(kind), std::string::npos) << error.what();
        }
    }
}

} // namespace Veltor::Yarv2::Testing
