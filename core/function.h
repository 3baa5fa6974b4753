// Functions of the rules layer. A function takes the world and its arguments
// (for a method the receiver comes first, as `obj:m(a)` is `obj.m(obj, a)`)
// and gives one value. `fn(lambda)` wraps a typed lambda: its parameters after
// `World&` are converted from the argument values, so content reads like the
// rules it implements.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/table.h"
#include "core/value.h"

namespace core {

class Function : public Counted {
 public:
  Value operator()(World& w, Args args) const { return invoke_(*this, w, args); }
  // `self:name(rest)`: the receiver apart from the other arguments, so that a
  // method call copies no argument list to put the receiver in front.
  Value call_on(World& w, const Value& self, Args rest) const { return invoke_on_(*this, w, self, rest); }
  const std::string& name() const { return name_; }
  // A generated getter only reads one field of its receiver; callers that
  // know this skip the call and read the field themselves.
  Str* getter_field() const { return getter_field_; }
  void set_getter_field(Str* field) { getter_field_ = field; }

 protected:
  // One direct call per invocation: the body sits in the derived object, so
  // there is no second indirection through a type-erased wrapper.
  using Invoke = Value (*)(const Function&, World&, Args);
  using InvokeOn = Value (*)(const Function&, World&, const Value&, Args);
  Function(Invoke invoke, InvokeOn invoke_on, std::string name)
      : invoke_(invoke), invoke_on_(invoke_on), name_(std::move(name)) {}
  // For bodies that take one argument list: the receiver goes in front.
  static Value spread(const Function& self, World& w, const Value& receiver, Args rest);

 private:
  Invoke invoke_;
  InvokeOn invoke_on_;
  std::string name_;
  Str* getter_field_ = nullptr;
};

template <class F>
class FunctionOf final : public Function {
 public:
  FunctionOf(F body, std::string name)
      : Function(&FunctionOf::run, on_entry(), std::move(name)), body_(std::move(body)) {}

 private:
  static constexpr bool kTakesReceiver = requires(F& f, World& w, const Value& v, Args a) { f.on(w, v, a); };
  static constexpr InvokeOn on_entry() {
    if constexpr (kTakesReceiver)
      return &FunctionOf::run_on;
    else
      return &Function::spread;
  }
  static Value run(const Function& self, World& w, Args args) {
    return static_cast<const FunctionOf&>(self).body_(w, args);
  }
  static Value run_on(const Function& self, World& w, const Value& receiver, Args rest) {
    return static_cast<const FunctionOf&>(self).body_.on(w, receiver, rest);
  }
  mutable F body_;
};

using FunctionRef = Ref<Function>;

inline Value::Value(Function* f) : type_(f ? Type::Function : Type::Nil) {
  u_.ref = f;
  if (f) f->retain();
}
inline Value::Value(const Ref<Function>& f) : Value(f.get()) {}

inline Function* Value::function() const {
  return type_ == Type::Function ? static_cast<Function*>(u_.ref) : nullptr;
}

// Logs a bad argument through the world's log (defined in world.cpp).
void report_bad_argument(World& w, int index, std::string_view wanted, const Value& got);

namespace detail {

template <class T>
struct Arg;  // conversion of one argument value to a parameter type

template <>
struct Arg<Value> {
  static bool get(World&, const Value& v, int, Value& out) {
    out = v;
    return true;
  }
};
template <>
struct Arg<const Value&> : Arg<Value> {};

template <>
struct Arg<double> {
  static bool get(World& w, const Value& v, int i, double& out) {
    if (v.is_number() || v.is_nil()) {
      out = v.number();
      return true;
    }
    report_bad_argument(w, i, "number", v);
    return false;
  }
};
template <>
struct Arg<int> {
  static bool get(World& w, const Value& v, int i, int& out) {
    double d = 0;
    if (!Arg<double>::get(w, v, i, d)) return false;
    out = v.integer();
    return true;
  }
};
template <>
struct Arg<bool> {
  static bool get(World&, const Value& v, int, bool& out) {
    out = v.truthy();
    return true;
  }
};
template <>
struct Arg<std::string> {
  static bool get(World& w, const Value& v, int i, std::string& out) {
    if (v.is_text()) {
      out = std::string(v.text());
      return true;
    }
    if (v.is_number()) {
      out = v.to_string();
      return true;
    }
    if (v.is_nil()) {
      out.clear();
      return true;
    }
    report_bad_argument(w, i, "text", v);
    return false;
  }
};
template <>
struct Arg<const std::string&> : Arg<std::string> {};
template <>
struct Arg<Point> {
  static bool get(World& w, const Value& v, int i, Point& out) {
    if (v.is_point()) {
      out = v.point();
      return true;
    }
    report_bad_argument(w, i, "Point", v);
    return false;
  }
};
template <>
struct Arg<const Point&> : Arg<Point> {};
// A table that must be there.
template <>
struct Arg<Table&> {
  using Holder = Table*;
  static bool get(World& w, const Value& v, int i, Table*& out) {
    if (v.is_table()) {
      out = v.table();
      return true;
    }
    report_bad_argument(w, i, "table", v);
    return false;
  }
};
// A table that may be absent.
template <>
struct Arg<Table*> {
  static bool get(World& w, const Value& v, int i, Table*& out) {
    if (v.is_table() || v.is_nil()) {
      out = v.table();
      return true;
    }
    report_bad_argument(w, i, "table", v);
    return false;
  }
};
template <class T>
struct Arg<std::optional<T>> {
  static bool get(World& w, const Value& v, int i, std::optional<T>& out) {
    if (v.is_nil()) {
      out.reset();
      return true;
    }
    T t{};
    if (!Arg<T>::get(w, v, i, t)) return false;
    out = std::move(t);
    return true;
  }
};
// Host objects by reference (must be there) or pointer (may be absent).
template <class T>
struct Arg<T&> {
  static_assert(std::is_base_of_v<Object, T>, "unsupported parameter type");
  using Holder = T*;
  static bool get(World& w, const Value& v, int i, T*& out) {
    out = v.as<T>();
    if (out) return true;
    report_bad_argument(w, i, T::kClassName, v);
    return false;
  }
};
template <class T>
struct Arg<T*> {
  static_assert(std::is_base_of_v<Object, T>, "unsupported parameter type");
  static bool get(World& w, const Value& v, int i, T*& out) {
    out = v.as<T>();
    if (out || v.is_nil()) return true;
    report_bad_argument(w, i, T::kClassName, v);
    return false;
  }
};

template <class T, class = void>
struct HolderOf {
  using type = std::remove_cv_t<std::remove_reference_t<T>>;
};
template <class T>
struct HolderOf<T, std::void_t<typename Arg<T>::Holder>> {
  using type = typename Arg<T>::Holder;
};

template <class T>
decltype(auto) unwrap(typename HolderOf<T>::type& h) {
  if constexpr (std::is_lvalue_reference_v<T> && std::is_pointer_v<typename HolderOf<T>::type>) {
    return static_cast<T>(*h);
  } else {
    return (h);
  }
}

template <class R>
Value to_value(R&& r) {
  return Value(std::forward<R>(r));
}

template <class F>
struct Traits : Traits<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct Traits<R (C::*)(World&, A...) const> {
  using Ret = R;
  using Params = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Traits<R (C::*)(World&, A...)> : Traits<R (C::*)(World&, A...) const> {};
template <class R, class... A>
struct Traits<R (*)(World&, A...)> {
  using Ret = R;
  using Params = std::tuple<A...>;
};

// Argument I of a call: with a receiver apart, it is argument 0 and the
// list holds the rest. Missing arguments read as nil.
template <bool WithReceiver, size_t I>
const Value& argument(const Value& receiver, Args args) {
  if constexpr (WithReceiver) {
    if constexpr (I == 0)
      return receiver;
    else
      return I - 1 < args.size() ? args[I - 1] : kNoValue;
  } else {
    return I < args.size() ? args[I] : kNoValue;
  }
}

template <bool WithReceiver, class F, class... A, size_t... I>
Value invoke(F& f, World& w, [[maybe_unused]] const Value& receiver, [[maybe_unused]] Args args, std::tuple<A...>*, std::index_sequence<I...>) {
  std::tuple<typename HolderOf<A>::type...> held{};
  bool ok = (Arg<A>::get(w, argument<WithReceiver, I>(receiver, args), static_cast<int>(I) + 1, std::get<I>(held)) &&
             ...);
  if (!ok) return {};
  using R = std::invoke_result_t<F&, World&, A...>;
  if constexpr (std::is_void_v<R>) {
    f(w, unwrap<A>(std::get<I>(held))...);
    return {};
  } else {
    return to_value(f(w, unwrap<A>(std::get<I>(held))...));
  }
}

// The body of a typed function: converts the arguments, then calls.
template <class F>
struct Typed {
  using Params = typename Traits<F>::Params;
  static constexpr size_t kCount = std::tuple_size_v<Params>;
  F f;
  Value operator()(World& w, Args args) {
    return invoke<false>(f, w, kNoValue, args, static_cast<Params*>(nullptr), std::make_index_sequence<kCount>{});
  }
  Value on(World& w, const Value& receiver, Args rest) {
    return invoke<true>(f, w, receiver, rest, static_cast<Params*>(nullptr), std::make_index_sequence<kCount>{});
  }
};

}  // namespace detail

// Wraps a typed callable `R (World&, Params...)` as a function value.
template <class F>
FunctionRef fn(F f, std::string name = {}) {
  return FunctionRef(new FunctionOf<detail::Typed<F>>(detail::Typed<F>{std::move(f)}, std::move(name)));
}

// A raw function over the argument values, for variadic operations.
template <class F>
FunctionRef raw_fn(F body, std::string name = {}) {
  if constexpr (std::is_function_v<std::remove_pointer_t<F>>) {
    using Ptr = Value (*)(World&, Args);
    return FunctionRef(new FunctionOf<Ptr>(static_cast<Ptr>(body), std::move(name)));
  } else {
    return FunctionRef(new FunctionOf<F>(std::move(body), std::move(name)));
  }
}

// The same for a function known when compiling: called directly.
template <Value (*F)(World&, Args)>
FunctionRef raw_fn(std::string name = {}) {
  auto body = [](World& w, Args args) { return F(w, args); };
  return FunctionRef(new FunctionOf<decltype(body)>(body, std::move(name)));
}

}  // namespace core
