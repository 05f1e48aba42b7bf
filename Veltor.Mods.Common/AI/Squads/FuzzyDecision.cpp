#include "Veltor.Mods.Common/AI/Squads/FuzzyDecision.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/DamageImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include <fl/Headers.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

struct TermShape {
    std::string_view Name;
    double A, B, C, D;
};

void AddInput(fl::Engine& engine, std::string_view name, double maximum, std::initializer_list<TermShape> terms) {
    auto variable = std::make_unique<fl::InputVariable>(std::string(name), 0.0, maximum);
    for (const TermShape& t : terms) variable->addTerm(new fl::Trapezoid(std::string(t.Name), t.A, t.B, t.C, t.D));
    engine.addInputVariable(variable.release());
}

// The engine with its variables and one empty rule block, configured with
// min/max inference and a centroid of a fixed resolution. Every choice is
// set here rather than left to the library, whose defaults can change.
std::unique_ptr<fl::Engine> BuildEngine() {
    auto engine = std::make_unique<fl::Engine>("AttackOrFlee");
    using D = FuzzyDecision;
    const std::initializer_list<TermShape> health = {
        {D::LowTerm, 0, 0, 20, 40}, {D::MiddleTerm, 30, 50, 50, 70}, {D::HighTerm, 50, 80, 100, 100}};
    AddInput(*engine, D::OwnHealthName, 100, health);
    AddInput(*engine, D::EnemyHealthName, 100, health);
    AddInput(*engine, D::RelativePowerName, 1000,
             {{D::WeakTerm, 0, 0, 70, 90}, {D::EvenTerm, 85, 100, 100, 115}, {D::StrongTerm, 110, 150, 150, 1000}});
    AddInput(*engine, D::RelativeSpeedName, 1000,
             {{D::SlowTerm, 0, 0, 70, 90}, {D::EvenTerm, 85, 100, 100, 115}, {D::FastTerm, 110, 150, 150, 1000}});

    auto decision = std::make_unique<fl::OutputVariable>(std::string(D::DecisionName), 0.0, 50.0);
    decision->addTerm(new fl::Trapezoid(std::string(D::AttackTerm), 0, 15, 15, 30));
    decision->addTerm(new fl::Trapezoid(std::string(D::FleeTerm), 25, 35, 35, 50));
    decision->setDefaultValue(fl::nan);
    decision->setLockPreviousValue(false);
    decision->setLockValueInRange(false);
    engine->addOutputVariable(decision.release());

    engine->addRuleBlock(new fl::RuleBlock("Rules"));
    engine->configure(new fl::Minimum, new fl::Maximum, new fl::Minimum, new fl::Maximum,
                      new fl::Centroid(D::CentroidResolution), new fl::General);
    return engine;
}

bool IsNaN(double value) noexcept { return std::isnan(value); }

bool FuzzyDecisionIsArmed(const SimEntity& unit) {
    return unit.Descriptor() != nullptr && unit.Descriptor()->HasConfig<AttackComponentConfig>();
}
bool IsGroundMover(const SimEntity& unit) {
    return unit.Descriptor() != nullptr && unit.Descriptor()->HasConfig<GroundMoverConfig>();
}
int32_t GroundSpeed(const SimEntity& unit) {
    return unit.Descriptor()->ConfigsOfType<GroundMoverConfig>().front()->Speed;
}

float HealthRating(int32_t scale, int32_t current, int32_t maximum) {
    if (maximum == 0) return 0.0f;
    return static_cast<float>(static_cast<int32_t>(Divide<int64_t>(static_cast<int64_t>(scale) * current, maximum)));
}

float Relative(bool noOwn, bool noEnemies, float own, float enemies, float scale) {
    if (noEnemies) return FuzzyDecision::NoEnemiesRating;
    if (noOwn) return 0.0f;
    const float ratio = own / enemies * scale;
    // A NaN (0 / 0) passes unchanged: the decision then answers no.
    if (std::isnan(ratio)) return ratio;
    return std::clamp(ratio, 0.0f, FuzzyDecision::NoEnemiesRating);
}

// What the four ratings need of one group, gathered in one walk. The facts
// of a kind (its configurations) and the power of a weapon come from the
// rules, so they are looked up once per kind and weapon for the walk.
struct GroupTotals {
    int32_t MaximumHealth = 0;
    int32_t CurrentHealth = 0;
    int32_t Power = 0;
    int32_t Speed = 0;
    int32_t Movers = 0;
};

class RatingCache {
public:
    struct Kind {
        const EntityDescriptor* Descriptor;
        bool HasHealth, Armed, Mover;
        int32_t Speed;
    };

    const Kind& KindOf(const SimEntity& unit) {
        const EntityDescriptor* d = unit.Descriptor();
        for (const Kind& k : kinds_)
            if (k.Descriptor == d) return k;
        const bool mover = IsGroundMover(unit);
        kinds_.push_back({d, d != nullptr && d->HasConfig<HealthConfig>(), FuzzyDecisionIsArmed(unit), mover,
                          mover ? GroundSpeed(unit) : 0});
        return kinds_.back();
    }
    int32_t PowerOf(const WeaponDefinition& weapon) {
        for (const auto& [known, power] : weapons_)
            if (known == &weapon) return power;
        weapons_.emplace_back(&weapon, FuzzyDecision::WeaponPower(weapon));
        return weapons_.back().second;
    }

private:
    std::vector<Kind> kinds_;
    std::vector<std::pair<const WeaponDefinition*, int32_t>> weapons_;
};

GroupTotals TotalsOf(std::span<SimEntity* const> units, RatingCache& cache) {
    GroupTotals totals;
    for (const SimEntity* unit : units) {
        const RatingCache::Kind& kind = cache.KindOf(*unit);
        if (kind.HasHealth) {
            const Health& health = unit->Get<Health>();
            totals.MaximumHealth += health.MaxHitPoints();
            totals.CurrentHealth += health.HitPoints();
        }
        if (kind.Armed)
            for (const WeaponMount& mount : unit->All<WeaponMount>()) totals.Power += cache.PowerOf(mount.Definition());
        if (kind.Mover) {
            totals.Speed += kind.Speed;
            ++totals.Movers;
        }
    }
    return totals;
}

} // namespace

FuzzyDecision::FuzzyDecision(RuleGroup first, RuleGroup second, RuleGroup third) {
    std::lock_guard guard(lock_);
    engine_ = BuildEngine();
    for (const std::string& rule : first ? *first : DefaultFirstGroup()) AddRuleLocked(rule);
    for (const std::string& rule : second ? *second : DefaultSecondGroup()) AddRuleLocked(rule);
    for (const std::string& rule : third ? *third : DefaultThirdGroup()) AddRuleLocked(rule);
}

FuzzyDecision::~FuzzyDecision() = default;

// Health comes first: enemies that are (nearly) gone are worth attacking
// whatever else holds, which also lets a group go ahead against no enemies
// at all (their health rates 0, while power and speed rate 999, where
// "strong" and "fast" barely hold).
const std::vector<std::string>& FuzzyDecision::DefaultFirstGroup() {
    static const std::vector<std::string> rules = {
        "if EnemyHealth is Low then Decision is Attack",
    };
    return rules;
}

// Firepower: attack when stronger and not badly hurt, flee when weaker or
// badly hurt against enemies still standing; at even strength the wholly
// healthy side goes ahead.
const std::vector<std::string>& FuzzyDecision::DefaultSecondGroup() {
    static const std::vector<std::string> rules = {
        "if RelativePower is Strong and OwnHealth is not Low then Decision is Attack",
        "if RelativePower is Weak then Decision is Flee",
        "if RelativePower is Even and OwnHealth is High then Decision is Attack",
        "if RelativePower is not Weak and OwnHealth is Low and EnemyHealth is not Low then Decision is Flee",
        "if RelativePower is Even and OwnHealth is Middle and EnemyHealth is High then Decision is Flee",
    };
    return rules;
}

// Speed: the faster side may pick its fight while it is not badly hurt; at
// even strength a group that is neither faster nor wholly healthy keeps
// out of it.
const std::vector<std::string>& FuzzyDecision::DefaultThirdGroup() {
    static const std::vector<std::string> rules = {
        "if RelativeSpeed is Fast and RelativePower is not Weak and OwnHealth is not Low then Decision is Attack",
        "if RelativeSpeed is Slow and RelativePower is Weak then Decision is Flee",
        "if RelativeSpeed is Slow and OwnHealth is Low then Decision is Flee",
        "if RelativeSpeed is not Fast and RelativePower is Even and OwnHealth is not High then Decision is Flee",
        "if RelativeSpeed is Fast and OwnHealth is Low and EnemyHealth is High then Decision is Flee",
    };
    return rules;
}

// Raiders go where the defence is (nearly) gone, and fast healthy raiders
// strike even a stronger defence, since they can get away again.
const std::vector<std::string>& FuzzyDecision::RaidFirstGroup() {
    static const std::vector<std::string> rules = {
        "if EnemyHealth is Low then Decision is Attack",
        "if RelativeSpeed is Fast and OwnHealth is High then Decision is Attack",
    };
    return rules;
}

FuzzyDecision& FuzzyDecision::Standard() {
    static FuzzyDecision decision;
    return decision;
}

FuzzyDecision& FuzzyDecision::Raid() {
    static FuzzyDecision decision(RaidFirstGroup());
    return decision;
}

void FuzzyDecision::AddRule(const std::string& text) {
    std::lock_guard guard(lock_);
    AddRuleLocked(text);
}

void FuzzyDecision::AddRuleLocked(const std::string& text) {
    std::unique_ptr<fl::Rule> rule;
    try {
        rule.reset(fl::Rule::parse(text, engine_.get()));
    } catch (const std::exception& e) {
        // The library reports its parse failures as fl::Exception; whatever
        // else it raises for a rule text is the same failure to us.
        throw ContentError(fmt::format("The fuzzy rule '{}' does not parse: {}", text, e.what()));
    }
    if (rule == nullptr) throw ContentError(fmt::format("The fuzzy rule '{}' does not parse", text));
    engine_->getRuleBlock(0)->addRule(rule.release());
}

bool FuzzyDecision::Evaluate(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies) {
    std::lock_guard guard(lock_);
    // The same ratings as RateHealth, RelativePower and RelativeSpeed, from
    // one walk over each group.
    RatingCache cache;
    const GroupTotals ours = TotalsOf(own, cache);
    const GroupTotals theirs = TotalsOf(enemies, cache);
    const auto averageSpeed = [](const GroupTotals& t) {
        return t.Movers == 0 ? 0.0f : static_cast<float>(Divide(t.Speed, t.Movers));
    };
    const double ownHealth = HealthRating(100, ours.CurrentHealth, ours.MaximumHealth);
    const double enemyHealth = HealthRating(100, theirs.CurrentHealth, theirs.MaximumHealth);
    const double power = Relative(own.empty(), enemies.empty(), static_cast<float>(ours.Power),
                                  static_cast<float>(theirs.Power), 100.0f);
    const double speed = Relative(own.empty(), enemies.empty(), averageSpeed(ours), averageSpeed(theirs), 100.0f);
    return IsAttack(DecideLocked(ownHealth, enemyHealth, power, speed));
}

double FuzzyDecision::Decide(double ownHealth, double enemyHealth, double relativePower, double relativeSpeed) {
    std::lock_guard guard(lock_);
    return DecideLocked(ownHealth, enemyHealth, relativePower, relativeSpeed);
}

double FuzzyDecision::DecideLocked(double ownHealth, double enemyHealth, double relativePower, double relativeSpeed) {
    // The library's min and max pass over a NaN operand, so a NaN rating
    // would not stop the rules firing on the others.
    if (IsNaN(ownHealth) || IsNaN(enemyHealth) || IsNaN(relativePower) || IsNaN(relativeSpeed))
        return std::numeric_limits<double>::quiet_NaN();
    // The inputs in the order they were added.
    engine_->getInputVariable(0)->setValue(ownHealth);
    engine_->getInputVariable(1)->setValue(enemyHealth);
    engine_->getInputVariable(2)->setValue(relativePower);
    engine_->getInputVariable(3)->setValue(relativeSpeed);
    engine_->process();
    return engine_->getOutputVariable(0)->getValue();
}

bool FuzzyDecision::IsAttack(double decision) noexcept { return !IsNaN(decision) && decision < AttackBelow; }

float FuzzyDecision::RateHealth(std::span<SimEntity* const> units, int32_t scale) {
    int32_t maximum = 0;
    int32_t current = 0;
    for (const SimEntity* unit : units) {
        const EntityDescriptor* descriptor = unit->Descriptor();
        if (descriptor == nullptr || !descriptor->HasConfig<HealthConfig>()) continue;
        const Health& health = unit->Get<Health>();
        maximum += health.MaxHitPoints();
        current += health.HitPoints();
    }
    return HealthRating(scale, current, maximum);
}

float FuzzyDecision::RelativeValue(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies,
                                   const Aggregate& aggregate, float scale) {
    if (enemies.empty() || own.empty()) return Relative(own.empty(), enemies.empty(), 0.0f, 0.0f, scale);
    return Relative(false, false, aggregate(own), aggregate(enemies), scale);
}

float FuzzyDecision::RelativePower(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies) {
    const UnitValue power = [](const SimEntity& unit) { return UnitAttackPower(unit); };
    return RelativeValue(
        own, enemies,
        [&](std::span<SimEntity* const> units) { return SumOfValues(units, FuzzyDecisionIsArmed, power); }, 100.0f);
}

float FuzzyDecision::RelativeSpeed(std::span<SimEntity* const> own, std::span<SimEntity* const> enemies) {
    return RelativeValue(
        own, enemies,
        [](std::span<SimEntity* const> units) { return AverageOfValues(units, IsGroundMover, GroundSpeed); }, 100.0f);
}

float FuzzyDecision::SumOfValues(std::span<SimEntity* const> units, const UnitTest& qualifies, const UnitValue& value) {
    int32_t sum = 0;
    for (const SimEntity* unit : units)
        if (qualifies(*unit)) sum += value(*unit);
    return static_cast<float>(sum);
}

float FuzzyDecision::AverageOfValues(std::span<SimEntity* const> units, const UnitTest& qualifies,
                                     const UnitValue& value) {
    int32_t sum = 0;
    int32_t count = 0;
    for (const SimEntity* unit : units)
        if (qualifies(*unit)) {
            sum += value(*unit);
            ++count;
        }
    return count == 0 ? 0.0f : static_cast<float>(Divide(sum, count));
}

int32_t FuzzyDecision::UnitAttackPower(const SimEntity& unit) {
    int32_t power = 0;
    for (const WeaponMount& mount : unit.All<WeaponMount>()) power += WeaponPower(mount.Definition());
    return power;
}

int32_t FuzzyDecision::WeaponPower(const WeaponDefinition& weapon) {
    // A weapon without burst intervals fires its burst at once, and a period
    // below one tick (a negative reload) counts as one tick: the rules
    // promise neither, and the division must stay defined.
    const int32_t interval = weapon.BurstDelays.empty() ? 0 : weapon.BurstDelays.front();
    const int32_t burstTime = std::clamp(interval * (weapon.Burst - 1), 1, 200);
    const int32_t period = std::max(1, weapon.ReloadDelay + burstTime);
    int32_t power = 0;
    for (const auto& warhead : weapon.warheads)
        if (const auto* damage = dynamic_cast<const DamageImpact*>(warhead.get()))
            power += Divide(damage->Damage * weapon.Burst, period) * 100;
    return power;
}

} // namespace Veltor::Common
