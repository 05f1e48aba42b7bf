#pragma once

// The init lookups that EntityInitValues and EntityInitContext share, over
// the set of inits that each supplies (Self::InitSet()).
//
// The forms taking a component configuration pick the init meant for it:
// the first init of T whose instance name is the configuration's (when the
// configuration has one), else the first unnamed init of T. So a named
// component falls back to the unnamed init, while an unnamed component never
// takes a named one. The forms without a configuration take the first init
// of T, named or not.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <type_traits>
#include <utility>

namespace Veltor {

class TypeInfo;

namespace Detail {

template <class T>
T* ChooseInit(const TypeIndexedSet& inits, const ComponentConfig* config) {
    const std::vector<T*> all = inits.All<T>();
    if (config != nullptr && !config->InstanceName.empty())
        for (T* init : all)
            if (init->InstanceName == config->InstanceName) return init;
    for (T* init : all)
        if (init->InstanceName.empty()) return init;
    return nullptr;
}

// InvalidOperationError naming the init class (and the configuration's
// instance name, when it has one).
[[noreturn]] void ThrowNoInitFor(const TypeInfo& initType, const ComponentConfig* config);

} // namespace Detail

template <class Self>
class EntityInitLookup {
public:
    // Null when there is none.
    template <class T>
    T* GetOrDefault() const {
        return Inits().template Get<T>();
    }
    template <class T>
    T* GetOrDefault(const ComponentConfig* config) const {
        return Detail::ChooseInit<T>(Inits(), config);
    }

    // InvalidOperationError naming T when there is none.
    template <class T>
    T& Get() const {
        return Inits().template Require<T>();
    }
    template <class T>
    T& Get(const ComponentConfig* config) const {
        T* init = GetOrDefault<T>(config);
        if (init == nullptr) Detail::ThrowNoInitFor(T::StaticType(), config);
        return *init;
    }

    // The Value() of a value init; as Get when there is none.
    template <class T>
    decltype(auto) GetValue() const {
        return Get<T>().Value();
    }
    template <class T>
    decltype(auto) GetValue(const ComponentConfig* config) const {
        return Get<T>(config).Value();
    }
    // The Value(), or the fallback when there is no such init.
    template <class T, class V = std::remove_cvref_t<decltype(std::declval<const T&>().Value())>>
    V GetValueOr(V fallback) const {
        const T* init = GetOrDefault<T>();
        return init != nullptr ? V(init->Value()) : std::move(fallback);
    }
    template <class T, class V = std::remove_cvref_t<decltype(std::declval<const T&>().Value())>>
    V GetValueOr(const ComponentConfig* config, V fallback) const {
        const T* init = GetOrDefault<T>(config);
        return init != nullptr ? V(init->Value()) : std::move(fallback);
    }

    template <class T>
    bool Contains() const {
        return GetOrDefault<T>() != nullptr;
    }
    template <class T>
    bool Contains(const ComponentConfig* config) const {
        return GetOrDefault<T>(config) != nullptr;
    }

    // The same under the names the typed value queries go by.
    template <class T>
    T* FindMatching(const ComponentConfig* requester) const {
        return GetOrDefault<T>(requester);
    }
    template <class T, class V = std::remove_cvref_t<decltype(std::declval<const T&>().Value())>>
    V GetValueOrDefault(const ComponentConfig* requester, V fallback) const {
        return GetValueOr<T>(requester, std::move(fallback));
    }

    // The one init of T, whatever its name: InvalidOperationError naming T
    // when there is none, or several.
    template <class T>
    T& GetSingle() const {
        return *Inits().template GetSingle<T>(true);
    }
    // Null when there is none; several still raise.
    template <class T>
    T* GetSingleOrDefault() const {
        return Inits().template GetOrDefault<T>();
    }
    template <class T>
    decltype(auto) GetSingleValue() const {
        return GetSingle<T>().Value();
    }
    template <class T, class V = std::remove_cvref_t<decltype(std::declval<const T&>().Value())>>
    V GetSingleValueOrDefault(V fallback) const {
        const T* init = GetSingleOrDefault<T>();
        return init != nullptr ? V(init->Value()) : std::move(fallback);
    }
    template <class T>
    bool ContainsSingle() const {
        return GetSingleOrDefault<T>() != nullptr;
    }

private:
    const TypeIndexedSet& Inits() const { return static_cast<const Self&>(*this).InitSet(); }
};

} // namespace Veltor
