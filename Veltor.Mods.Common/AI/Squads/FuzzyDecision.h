#pragma once

// Whether a group of a computer participant's units should take on a group
// of enemies. Both groups are rated on health, firepower and speed; the four
// ratings go into a fuzzy inference engine (min/max Mamdani inference,
// centroid defuzzification) whose crisp decision means attack below 30.
//
// Two shared decisions exist: Standard (the ground squads) and Raid (the
// squad manager's raids). A decision is built from three rule groups; a
// group left out takes the default group of its place.
//
// The inference engine is not thread-safe: one lock per decision is held
// while it is built and for each evaluation. The decision's floats are the
// AI's own business: they never enter the synchronised world state (only
// the controlling client's commands carry what it decided).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl {
class Engine;
}

namespace Veltor {
class SimEntity;
class WeaponDefinition;
}

namespace Veltor::Common {

class FuzzyDecision {
public:
    using RuleGroup = std::optional<std::vector<std::string>>;
    using UnitTest = std::function<bool(const SimEntity&)>;
    using UnitValue = std::function<int32_t(const SimEntity&)>;
    using Aggregate = std::function<float(std::span<SimEntity* const>)>;

    // The names of the variables and their terms, as the rules write them
    // (identifiers: the inference library drops any other character).
    static constexpr std::string_view OwnHealthName = "OwnHealth";
    static constexpr std::string_view EnemyHealthName = "EnemyHealth";
    static constexpr std::string_view RelativePowerName = "RelativePower";
    static constexpr std::string_view RelativeSpeedName = "RelativeSpeed";
    static constexpr std::string_view DecisionName = "Decision";
    static constexpr std::string_view LowTerm = "Low";
    static constexpr std::string_view MiddleTerm = "Middle";
    static constexpr std::string_view HighTerm = "High";
    static constexpr std::string_view WeakTerm = "Weak";
    static constexpr std::string_view EvenTerm = "Even";
    static constexpr std::string_view StrongTerm = "Strong";
    static constexpr std::string_view SlowTerm = "Slow";
    static constexpr std::string_view FastTerm = "Fast";
    static constexpr std::string_view AttackTerm = "Attack";
    static constexpr std::string_view FleeTerm = "Flee";

    static constexpr double AttackBelow = 30.0;
    // The rating of power and speed against no enemies.
    static constexpr float NoEnemiesRating = 999.0f;
    // The centroid's number of integration steps over the decision's range.
    static constexpr int CentroidResolution = 100;

    // Builds the engine with its five variables, then adds the rules of the
    // three groups in order. ContentError naming the rule for a rule text the
    // library cannot parse.
    explicit FuzzyDecision(RuleGroup first = std::nullopt, RuleGroup second = std::nullopt,
                           RuleGroup third = std::nullopt);
    ~FuzzyDecision();
    FuzzyDecision(const FuzzyDecision&) = delete;
    FuzzyDecision& operator=(const FuzzyDecision&) = delete;

    // The shared decisions, built on first use (a build that fails is tried
    // again on the next use).
    static FuzzyDecision& Standard();
    static FuzzyDecision& Raid();
    static const std::vector<std::string>& DefaultFirstGroup();
    static const std::vector<std::string>& DefaultSecondGroup();
    static const std::vector<std::string>& DefaultThirdGroup();
    static const std::vector<std::string>& RaidFirstGroup();

    // Parses the text as a rule of the library's syntax and appends it.
    void AddRule(const std::string& text);

    // True to attack: the crisp decision over the groups' ratings is below 30.
    bool Evaluate(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies);
    // The crisp decision for the four ratings: NaN when a rating is NaN (the
    // inference would pass over it) or when no rule fires.
    double Decide(double ownHealth, double enemyHealth, double relativePower, double relativeSpeed);
    // Attack for a number below 30; never for NaN.
    static bool IsAttack(double decision) noexcept;

    // scale x current / maximum hit points over the units whose kind has a
    // health configuration (64-bit product, truncated); 0 when the maximum
    // sum is 0.
    static float RateHealth(std::span<SimEntity* const> units, int32_t scale);
    // 999 without enemies, else 0 without own units, else own / enemy
    // aggregate x scale clamped to 0..999 (NaN for 0 / 0 stays NaN).
    static float RelativeValue(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies,
                               const Aggregate& aggregate, float scale);
    // Summed attack power of the armed units.
    static float RelativePower(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies);
    // Average ground speed of the ground movers.
    static float RelativeSpeed(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies);
    // The 32-bit sum of the value over the qualifying units; 0 for none.
    static float SumOfValues(std::span<SimEntity* const> units, const UnitTest& qualifies, const UnitValue& value);
    // That sum divided by the number of qualifying units (truncated); 0 for none.
    static float AverageOfValues(std::span<SimEntity* const> units, const UnitTest& qualifies, const UnitValue& value);
    // The sum of WeaponPower over every weapon of the unit, enabled or not.
    static int32_t UnitAttackPower(const SimEntity& unit);
    // For each damage warhead: (damage x shots per burst / period) x 100,
    // where the period is the reload plus the burst time (the first burst
    // interval, 0 when there is none, times the shots after the first,
    // clamped to 1..200), and never below 1.
    static int32_t WeaponPower(const WeaponDefinition& weapon);

private:
    void AddRuleLocked(const std::string& text);
    double DecideLocked(double ownHealth, double enemyHealth, double relativePower, double relativeSpeed);

    std::mutex lock_;
    std::unique_ptr<fl::Engine> engine_;
};

} // namespace Veltor::Common
