#pragma once

// The small views that timer, range-circle, progress, service and listing
// components take of the entries they walk, and the selectors and tests
// they run over them. Each entry type implements the view it is walked
// through.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"
#include "Veltor.Mods.Common/Modifiers/PercentModifierSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// A delay modifier of a timer: its one percentage.
inline int32_t TimerModifierOf(const PercentModifierSource& x) { return x.Percent(); }

// An entry that shows a range around its entity while it is active.
class RangedEntry {
public:
    virtual ~RangedEntry() = default;
    virtual bool RangeActive() const = 0;
    virtual WorldLength Range() const = 0;
};
inline bool IsRangeActive(const RangedEntry& x) { return x.RangeActive(); }
inline WorldLength RangeOf(const RangedEntry& x) { return x.Range(); }
// The radius of a range circle: the largest range among the active entries,
// zero when none is active. NullReferenceError for a null entry.
WorldLength LargestActiveRange(std::span<const RangedEntry* const> entries);

class DrawItemProducer;

// The circle of one listed element of a range-circle component, in the
// component's style; the element must outlive the walk.
std::shared_ptr<DrawItemProducer> RangeCirclesFor(RangeCircleStyle style, const RangeCircleSource& element);

// An entry whose configuration gives it a range.
class ConfiguredRangeEntry {
public:
    virtual ~ConfiguredRangeEntry() = default;
    virtual int32_t ConfiguredRange() const = 0;
};
inline int32_t ConfiguredRangeOf(const ConfiguredRangeEntry& x) { return x.ConfiguredRange(); }

// An entry that holds a count up to its configuration's limit (rearmed
// rounds, docked units).
class LimitedEntry {
public:
    virtual ~LimitedEntry() = default;
    virtual int32_t Count() const = 0;
    virtual int32_t Limit() const = 0;
};
inline bool HasUnfilledEntry(const LimitedEntry& x) { return x.Count() != x.Limit(); }

// An entry of a progress display: whether it takes part, and its place in
// the order the display picks by.
class ProgressEntry {
public:
    virtual ~ProgressEntry() = default;
    virtual bool EntryFlag() const = 0;
    virtual int32_t EntryOrder() const = 0;
};
inline bool IsEntryFlagSet(const ProgressEntry& x) { return x.EntryFlag(); }
inline int32_t EntryOrderKey(const ProgressEntry& x) { return x.EntryOrder(); }

// An object that lists names (of kinds it accepts, of groups it is in).
class NameListOwner {
public:
    virtual ~NameListOwner() = default;
    virtual bool ListsName(const std::string& name) const = 0;
};
// A test of owners whose list holds the name (copied now).
std::function<bool(const NameListOwner&)> HasListedName(std::string name);

// An object that keeps a set of member entities.
class MemberSetOwner {
public:
    virtual ~MemberSetOwner() = default;
    virtual bool HasMember(const SimEntity& entity) const = 0;
};
// A test of owners that count the entity among their members; the entity
// must outlive the test. NullReferenceError for a null entity.
std::function<bool(const MemberSetOwner&)> ContainsMember(const SimEntity* entity);

} // namespace Veltor::Common
