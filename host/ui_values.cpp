#include "host/ui_values.h"

#include "core/function.h"
#include "core/world.h"

namespace host {

namespace {

using core::Args;
using core::Str;
using core::Value;
using core::World;

// Field access shared by the three values: each names its number fields.
struct NumberField {
  const char* name;
  double* slot;
};

template <size_t N>
Value read_field(const NumberField (&fields)[N], Str* key) {
  for (const auto& f : fields)
    if (key->view() == f.name) return Value(*f.slot);
  return {};
}

template <size_t N>
bool write_field(World& w, const char* cls, const NumberField (&fields)[N], Str* key, const Value& v) {
  for (const auto& f : fields) {
    if (key->view() != f.name) continue;
    if (!v.is_number()) {
      w.log(std::string(cls) + "." + f.name + " takes a number, got " + std::string(core::type_name(v.type())));
      return true;  // the field exists; the bad value is refused
    }
    *f.slot = v.number();
    return true;
  }
  return false;
}

bool numbers(Args args, size_t n) {
  if (args.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!args[i].is_number()) return false;
  return true;
}

}  // namespace

Value GL_Color::get(World&, Str* key) {
  NumberField f[] = {{"r", &r}, {"g", &g}, {"b", &b}, {"a", &a}};
  return read_field(f, key);
}
bool GL_Color::set(World& w, Str* key, const Value& v) {
  NumberField f[] = {{"r", &r}, {"g", &g}, {"b", &b}, {"a", &a}};
  return write_field(w, kClassName, f, key, v);
}
std::string GL_Color::describe() const {
  return "GL_Color(" + core::format_number(r) + "," + core::format_number(g) + "," + core::format_number(b) + "," +
         core::format_number(a) + ")";
}

Value Rect2D::get(World&, Str* key) {
  std::string_view k = key->view();
  if (k == "x") return x;
  if (k == "y") return y;
  if (k == "w") return this->w;
  if (k == "h") return h;
  return {};
}
bool Rect2D::set(World& world, Str* key, const Value& v) {
  std::string_view k = key->view();
  int* slot = k == "x" ? &x : k == "y" ? &y : k == "w" ? &w : k == "h" ? &h : nullptr;
  if (!slot) return false;
  if (!v.is_number()) {
    world.log("Rect2D." + std::string(k) + " takes a number");
    return true;
  }
  *slot = v.integer();
  return true;
}
std::string Rect2D::describe() const {
  return "Rect2D(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) +
         ")";
}

Value RegionInfo::get(World&, Str* key) {
  std::string_view k = key->view();
  if (k == "location") return location;
  if (k == "offset") return offset;
  if (k == "size") return size;
  return {};
}
bool RegionInfo::set(World& w, Str* key, const Value& v) {
  std::string_view k = key->view();
  if (k == "size") {
    if (v.is_number()) size = v.number();
    else w.log("RegionInfo.size takes a number");
    return true;
  }
  Point* slot = k == "location" ? &location : k == "offset" ? &offset : nullptr;
  if (!slot) return false;
  if (v.is_point()) *slot = v.point();
  else w.log("RegionInfo." + std::string(k) + " takes a Point");
  return true;
}
std::string RegionInfo::describe() const {
  return "RegionInfo(" + location.GetString() + "," + offset.GetString() + "," + core::format_number(size) + ")";
}

void install_ui_values(World& w) {
  // The palette rows of the mech colour texture: the colour map's own count.
  w.set_global("GetMechColorsInTexture", Value(core::raw_fn(
                                             [](World& w, Args) -> Value {
                                               Value count = w.global("GetColorCount");
                                               return count.is_nil() ? Value(0) : w.call(count, {});
                                             },
                                             "GetMechColorsInTexture")));
  w.set_global("GL_Color", Value(core::raw_fn(
                               [](World& w, Args a) -> Value {
                                 if (a.empty()) return Value(core::make<GL_Color>());
                                 if (!numbers(a, 3)) {
                                   w.log("GL_Color: expected (red, green, blue [, alpha])");
                                   return Value(core::make<GL_Color>());
                                 }
                                 double alpha = a.size() > 3 && a[3].is_number() ? a[3].number() : 1.0;
                                 return Value(core::make<GL_Color>(a[0].number(), a[1].number(), a[2].number(), alpha));
                               },
                               "GL_Color")));
  w.set_global("Rect2D", Value(core::raw_fn(
                             [](World& w, Args a) -> Value {
                               if (a.empty()) return Value(core::make<Rect2D>());
                               if (Rect2D* r = a[0].as<Rect2D>()) return Value(core::make<Rect2D>(r->x, r->y, r->w, r->h));
                               if (a[0].is_point()) {
                                 Point p = a[0].point();
                                 if (a.size() > 1 && a[1].is_point())
                                   return Value(core::make<Rect2D>(p.x, p.y, a[1].point().x, a[1].point().y));
                                 if (a.size() > 2 && a[1].is_number() && a[2].is_number())
                                   return Value(core::make<Rect2D>(p.x, p.y, a[1].integer(), a[2].integer()));
                               } else if (numbers(a, 4)) {
                                 return Value(core::make<Rect2D>(a[0].integer(), a[1].integer(), a[2].integer(),
                                                                 a[3].integer()));
                               }
                               w.log("Rect2D: expected (x, y, w, h), (point, size), (point, w, h) or a Rect2D");
                               return Value(core::make<Rect2D>());
                             },
                             "Rect2D")));
  w.set_global("RegionInfo", Value(core::raw_fn(
                                 [](World& w, Args a) -> Value {
                                   if (a.size() >= 3 && a[0].is_point() && a[1].is_point() && a[2].is_number())
                                     return Value(core::make<RegionInfo>(a[0].point(), a[1].point(), a[2].number()));
                                   w.log("RegionInfo: expected (point, point, number)");
                                   return Value(core::make<RegionInfo>());
                                 },
                                 "RegionInfo")));
}

}  // namespace host
