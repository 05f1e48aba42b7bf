// Interface lookup through the type descriptions against dynamic_cast, on the
// same mixed set of objects in the same run.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace TypeCastBench {

using namespace Veltor;

// Casts a fixed mix of 1024 objects from Object to IDraws in two ways and calls Draw on each hit.
// Every class gives its own description through StaticType, built on the first call and kept by
// reference, and the Object classes return it from the virtual Type, so that it can be reached
// from an Object pointer. The mix holds equal shares of Component, Mover, Turret and Sprite, of
// which the last two draw, so half of the casts fail.
class ITicks {
public:
    virtual ~ITicks() = default;
    virtual int Tick() = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ITicks>("ITicks");
        return info;
    }
};

class IDraws {
public:
    virtual ~IDraws() = default;
    virtual int Draw() = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IDraws>("IDraws");
        return info;
    }
};

// Has no methods of its own; in Mover it stands between Component and ITicks as one more
// interface.
class INotices {
public:
    virtual ~INotices() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<INotices>("INotices");
        return info;
    }
};

class Component : public Object {
public:
    int value = 1;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Component>("Component");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Mover : public Component, public INotices, public ITicks {
public:
    int Tick() override { return value + 1; }
    static const TypeInfo& StaticType() {
        // The chain repeats the class's base list by hand, so a change to one needs the same
        // change in the other.
        static const TypeInfo& info =
            TypeInfo::Describe<Mover>("Mover").Base<Component>().Interface<INotices>().Interface<ITicks>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Turret : public Mover, public IDraws {
public:
    int Draw() override { return value + 2; }
    static const TypeInfo& StaticType() {
        // Names only what Turret adds; INotices and ITicks stand in Mover's description.
        static const TypeInfo& info = TypeInfo::Describe<Turret>("Turret").Base<Mover>().Interface<IDraws>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Sprite : public Component, public IDraws {
public:
    int Draw() override { return value + 3; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Sprite>("Sprite").Base<Component>().Interface<IDraws>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::vector<std::unique_ptr<Object>> MakeObjects() {
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 1024; ++i) {
        // The kinds alternate, so hits and misses come in a steady pattern: two misses, then two
        // hits.
        switch (i % 4) {
        case 0: objects.push_back(std::make_unique<Component>()); break;
        case 1: objects.push_back(std::make_unique<Mover>()); break;
        case 2: objects.push_back(std::make_unique<Turret>()); break;
        default: objects.push_back(std::make_unique<Sprite>()); break;
        }
    }
    return objects;
}

void BM_TypeCastInterface(benchmark::State& state) {
    auto objects = MakeObjects();
    for (auto _ : state) {
        int found = 0;
        for (auto& o : objects) {
            // A miss gives null and adds nothing. Turret draws 1 + 2 = 3 and Sprite 1 + 3 = 4, so
            // a pass finds 256 * 3 + 256 * 4 = 1792.
            if (IDraws* d = TypeCast<IDraws>(o.get())) found += d->Draw();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_TypeCastInterface)->Name("InterfaceCast/Ours");

void BM_DynamicCastInterface(benchmark::State& state) {
    auto objects = MakeObjects();
    for (auto _ : state) {
        int found = 0;
        for (auto& o : objects) {
            // The sum is the same 1792 as with TypeCast, so both loops do equal work besides the
            // cast.
            if (IDraws* d = dynamic_cast<IDraws*>(o.get())) found += d->Draw();
        }
        benchmark::DoNotOptimize(found);
    }
    // Items are casts tried, misses included.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_DynamicCastInterface)->Name("InterfaceCast/Reference");

} // namespace TypeCastBench
