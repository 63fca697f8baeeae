#pragma once
// A callable that knows who it is: made from an object and one of its member
// functions it equals every other delegate made from the same pair, so the
// object can remove it later by naming the same pair again.
//
//   auto d = Delegate<int32_t>::Member(this, &UI_HeadInfo::OnAdClosed);
//   d == Delegate<int32_t>::Member(this, &UI_HeadInfo::OnAdClosed);   // true
//   d(5);
//
// When the object is a scene object or component, a delegate whose object
// has been destroyed reads as empty and calling it does nothing.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/Object.h"

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class Owner, class... P>
    requires(sizeof...(P) == sizeof...(Args) &&
             std::is_invocable_v<void (Owner::*)(P...), Owner*, Args...>) static Delegate
        Member(Owner* owner, void (Owner::*method)(P...)) {
        static_assert(sizeof(method) <= sizeof(Key::method), "member pointer larger than expected");
        Delegate d;
        d.call_ = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        d.key_.owner = owner;
        d.key_.ownerType = &typeid(Owner);
        std::memcpy(d.key_.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, Owner>) {
            d.ownerId_ = static_cast<const engine::Object*>(owner)->GetInstanceID();
            d.checksOwner_ = true;
        }
        return d;
    }
    // A plain function: equal to every delegate of the same function.
    static Delegate Function(void (*fn)(Args...)) {
        Delegate d;
        d.call_ = fn;
        d.key_.function = reinterpret_cast<void (*)()>(fn);
        return d;
    }
    // Any callable: equal only to copies of this delegate.
    template <class F>
    requires std::is_invocable_v<F&, Args...>
    static Delegate Lambda(F fn) {
        Delegate d;
        d.call_ = std::move(fn);
        d.key_.token = std::make_shared<char>();
        return d;
    }

    // False when empty or when its object is gone.
    explicit operator bool() const {
        if (!call_) return false;
        return !checksOwner_ || engine::ObjectRegistry::Lookup(ownerId_) != nullptr;
    }
    void operator()(Args... args) const {
        if (*this) call_(std::forward<Args>(args)...);
    }
    bool operator==(const Delegate& o) const { return key_ == o.key_; }

private:
    struct Key {
        const void* owner = nullptr;
        const std::type_info* ownerType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        void (*function)() = nullptr;
        std::shared_ptr<char> token;
        bool operator==(const Key& o) const {
            bool sameType =
                ownerType == o.ownerType || (ownerType && o.ownerType && *ownerType == *o.ownerType);
            return owner == o.owner && sameType && method == o.method && function == o.function &&
                   token == o.token;
        }
    };
    std::function<void(Args...)> call_;
    Key key_;
    engine::ObjectId ownerId_;
    bool checksOwner_ = false;
};
