// Script-facing operations of host objects. Each host class keeps one static
// table from operation name to a typed call; its `Object::call` looks the
// name up there. Binding an operation is one line:
//
//   Bind<Board>(table).method<&Board::IsValid>("IsValid")
//                     .fn("GetPawn", [](core::World&, Board& b, int id) { return b.GetPawn(id); })
//                     .raw("AddPawn", [](core::World& w, Board& b, core::Args a) { ... });
//
// Arguments are converted as `core::fn` converts them (core/function.h); a
// bad argument logs and the call gives nil. A member whose first parameter is
// `core::World&` gets the calling world. Results go through `to_script`, so
// C++ types that scripts see differently (lists of points, of ids) are turned
// into values in one place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/function.h"
#include "core/table.h"
#include "core/value.h"
#include "host/point.h"

namespace core {
class World;
}

namespace host {

class MethodTable {
 public:
  using Body = std::function<core::Value(core::World&, core::Object& self, core::Args args)>;

  // A derived class's table falls back to its base class's.
  explicit MethodTable(const MethodTable* base = nullptr) : base_(base) {}

  // A name bound twice keeps the later body, as a later definition wins.
  void add(std::string_view name, Body body);
  // Own entry, then the base table's; null when neither has it.
  const Body* find(const core::Str* name) const;
  bool has(std::string_view name) const { return find(core::Str::intern(name)) != nullptr; }
  // Runs the named operation; clears `found` when there is none.
  core::Value call(core::World& w, core::Object& self, core::Str* name, core::Args args, bool& found) const;
  // Own names in the order bound, then the base table's that are not shadowed.
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<const core::Str*, Body>> entries_;
  std::unordered_map<const core::Str*, size_t> index_;
  const MethodTable* base_;
};

// Result conversion. Overloads for further types can sit beside those types
// (found by argument-dependent lookup); results are always passed as const
// lvalues, so a plain overload wins over the generic one.
template <class T>
core::Value to_script(core::World&, const T& v) {
  return core::Value(v);
}
// Tile lists (paths, reaches, zones) as a PointList; id lists (pawns) as a
// list table 1..n.
core::Value to_script(core::World& w, const std::vector<Point>& points);
core::Value to_script(core::World& w, const std::vector<int>& ids);

namespace binding_detail {

template <class M>
struct Member;
template <class C, class R, class... A>
struct Member<R (C::*)(A...)> {
  using Params = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Member<R (C::*)(A...) const> : Member<R (C::*)(A...)> {};

template <class T>
struct IsWorldRef : std::is_same<T, core::World&> {};

// Converts the script arguments to the parameter types A... and calls `f`
// with them (after any leading arguments the caller binds itself).
template <class... A, class F, size_t... I>
core::Value convert_and_call(core::World& w, core::Args args, F&& f, std::index_sequence<I...>) {
  std::tuple<typename core::detail::HolderOf<A>::type...> held{};
  (void)args;
  bool ok = (core::detail::Arg<A>::get(w, I < args.size() ? args[I] : core::kNoValue, static_cast<int>(I) + 1,
                                       std::get<I>(held)) &&
             ...);
  if (!ok) return {};
  using R = decltype(f(core::detail::unwrap<A>(std::get<I>(held))...));
  if constexpr (std::is_void_v<R>) {
    f(core::detail::unwrap<A>(std::get<I>(held))...);
    return {};
  } else {
    const auto& r = f(core::detail::unwrap<A>(std::get<I>(held))...);
    return to_script(w, r);
  }
}

template <auto M, class C, class First, class... Rest>
core::Value call_member(core::World& w, C& obj, core::Args args, std::tuple<First, Rest...>*) {
  if constexpr (IsWorldRef<First>::value) {
    return convert_and_call<Rest...>(
        w, args, [&](auto&&... a) -> decltype(auto) { return (obj.*M)(w, std::forward<decltype(a)>(a)...); },
        std::index_sequence_for<Rest...>{});
  } else {
    return convert_and_call<First, Rest...>(
        w, args, [&](auto&&... a) -> decltype(auto) { return (obj.*M)(std::forward<decltype(a)>(a)...); },
        std::index_sequence_for<First, Rest...>{});
  }
}
template <auto M, class C>
core::Value call_member(core::World& w, C& obj, core::Args, std::tuple<>*) {
  using R = decltype((obj.*M)());
  if constexpr (std::is_void_v<R>) {
    (obj.*M)();
    return {};
  } else {
    const auto& r = (obj.*M)();
    return to_script(w, r);
  }
}

// Lambdas bound with `fn`: R (core::World&, C& self, A...).
template <class F>
struct Lambda : Lambda<decltype(&F::operator())> {};
template <class L, class R, class S, class... A>
struct Lambda<R (L::*)(core::World&, S, A...) const> {
  using Params = std::tuple<A...>;
};
template <class L, class R, class S, class... A>
struct Lambda<R (L::*)(core::World&, S, A...)> : Lambda<R (L::*)(core::World&, S, A...) const> {};

template <class C, class F, class... A>
core::Value call_lambda(core::World& w, C& obj, core::Args args, F& f, std::tuple<A...>*) {
  return convert_and_call<A...>(
      w, args, [&](auto&&... a) -> decltype(auto) { return f(w, obj, std::forward<decltype(a)>(a)...); },
      std::index_sequence_for<A...>{});
}

}  // namespace binding_detail

// Fills a table with the operations of class C (the table's owner or a class
// derived from it: bodies cast the receiver to C).
template <class C>
class Bind {
 public:
  explicit Bind(MethodTable& table) : table_(table) {}

  // A member function of C (or of a base of C), const or not.
  template <auto M>
  Bind& method(std::string_view name) {
    using Params = typename binding_detail::Member<decltype(M)>::Params;
    table_.add(name, [](core::World& w, core::Object& self, core::Args args) -> core::Value {
      return binding_detail::call_member<M>(w, static_cast<C&>(self), args, static_cast<Params*>(nullptr));
    });
    return *this;
  }

  // A typed lambda R (core::World&, C& self, A...), for operations whose
  // script form differs from the C++ one.
  template <class F>
  Bind& fn(std::string_view name, F f) {
    using Params = typename binding_detail::Lambda<F>::Params;
    table_.add(name, [f = std::move(f)](core::World& w, core::Object& self, core::Args args) mutable -> core::Value {
      return binding_detail::call_lambda(w, static_cast<C&>(self), args, f, static_cast<Params*>(nullptr));
    });
    return *this;
  }

  // A body over the raw argument values (forms that differ by argument type).
  template <class F>
  Bind& raw(std::string_view name, F f) {
    table_.add(name, [f = std::move(f)](core::World& w, core::Object& self, core::Args args) mutable -> core::Value {
      return f(w, static_cast<C&>(self), args);
    });
    return *this;
  }

 private:
  MethodTable& table_;
};

}  // namespace host
