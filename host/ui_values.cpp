/*
 * Gives scripts field access to the drawing values and registers the global functions that
 * construct them. In each value `get` answers nil for an unknown field, while the result of `set`
 * says whether the field can be written, not whether the value was taken: a bad value is logged,
 * the old one stays, and `set` still returns true. The constructors are as lenient, logging
 * arguments they can't use and returning a default object, so a script gets a usable value back.
 * Points leave through `point_value` and mostly come in through `screen_point_of`, which hides the
 * two forms a point can have.
 */
#include "host/ui_values.h"

#include <cmath>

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
  // Points into the object being accessed, so the table is built anew in each call and must not
  // outlive it.
  double* slot;
};

// N is deduced from the array, so a table can gain a field without a count to keep in step.
template <size_t N>
Value read_field(const NumberField (&fields)[N], Str* key) {
  for (const auto& f : fields)
    if (key->view() == f.name) return Value(*f.slot);
  return {};
}

// Only the type is tested and nothing is clamped: a channel set to 300 holds 300.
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

// The silent counterpart of `finite_number`, for constructors that try several argument forms and
// log once when none fits.
bool finite(const Value& v) { return v.is_number() && std::isfinite(v.number()); }

// Tests the first n arguments; further ones are left for the caller to judge.
bool numbers(Args args, size_t n) {
  if (args.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!args[i].is_number()) return false;
  return true;
}

// The range test makes the casts to int in `point_value` well defined, and NaN fails it because
// its comparisons are false. So 3.0 passes, while 3.5 and 3e9 do not.
bool whole_int(double d) { return d >= INT_MIN && d <= INT_MAX && std::floor(d) == d; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string point_text(ScreenPoint p) {
  return "Point(" + core::format_number(p.x) + "," + core::format_number(p.y) + ")";
}

// The "?" is for an `align` assigned directly from C++, since the script setter and constructor
// refuse values outside the range.
const char* align_name(int a) {
  switch (a) {
    case ALIGN_LEFT: return "ALIGN_LEFT";
    case ALIGN_CENTER: return "ALIGN_CENTER";
    case ALIGN_CENTER_ALL: return "ALIGN_CENTER_ALL";
  }
  return "?";
}

// A finite number or a logged refusal.
bool finite_number(World& w, const char* what, const Value& v) {
  if (v.is_number() && std::isfinite(v.number())) return true;
  w.log(std::string(what) + " takes a finite number, got " + v.to_string());
  return false;
}

}  // namespace

// One fractional coordinate is enough to need the object: (3.5, 4) becomes a FractionalPoint
// holding 3.5 and 4.0, while (3, 4) stays inline.
Value point_value(ScreenPoint p) {
  if (whole_int(p.x) && whole_int(p.y)) return Point(static_cast<int>(p.x), static_cast<int>(p.y));
  return Value(core::make<FractionalPoint>(p));
}

bool screen_point_of(const Value& v, ScreenPoint& out) {
  if (v.is_point()) {
    // Converts through ScreenPoint's implicit constructor from Point.
    out = v.point();
    return true;
  }
  if (const auto* f = v.as<FractionalPoint>()) {
    out = {f->x, f->y};
    return true;
  }
  return false;
}

Value FractionalPoint::get(World&, Str* key) {
  std::string_view k = key->view();
  if (k == "x") return x;
  if (k == "y") return y;
  return {};
}
// The object keeps its type even when its coordinates become whole: setting x of (3.5, 4) to 3
// leaves a FractionalPoint. Readers must therefore go through `screen_point_of` rather than infer
// the type from the numbers.
bool FractionalPoint::set(World& w, Str* key, const Value& v) {
  std::string_view k = key->view();
  double* slot = k == "x" ? &x : k == "y" ? &y : nullptr;
  if (!slot) return false;
  if (finite_number(w, k == "x" ? "Point.x" : "Point.y", v)) *slot = v.number();
  return true;
}
std::string FractionalPoint::describe() const { return point_text({x, y}); }

Value GL_Color::get(World&, Str* key) {
  NumberField f[] = {{"r", &r}, {"g", &g}, {"b", &b}, {"a", &a}};
  return read_field(f, key);
}
bool GL_Color::set(World& w, Str* key, const Value& v) {
  NumberField f[] = {{"r", &r}, {"g", &g}, {"b", &b}, {"a", &a}};
  // The class name becomes the log prefix, as in "GL_Color.r takes a number".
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
// The parameter is called `world` because a `w` would hide the member for the width, which the
// slot below has to point to.
bool Rect2D::set(World& world, Str* key, const Value& v) {
  std::string_view k = key->view();
  double* slot = k == "x" ? &x : k == "y" ? &y : k == "w" ? &w : k == "h" ? &h : nullptr;
  if (!slot) return false;
  // The temporary string lives until the whole condition has been evaluated, so its c_str() stays
  // valid during the call.
  if (finite_number(world, ("Rect2D." + std::string(k)).c_str(), v)) *slot = v.number();
  return true;
}
std::string Rect2D::describe() const {
  return "Rect2D(" + core::format_number(x) + "," + core::format_number(y) + "," + core::format_number(w) + "," +
         core::format_number(h) + ")";
}

Value Button::get(World&, Str* key) {
  std::string_view k = key->view();
  // Built fresh from the corner, so changing the returned point does not move the button; a script
  // has to assign `pos` itself.
  if (k == "pos") return point_value(pos());
  // Hands out the button's own rectangle, not a copy, so writing to its fields moves or resizes
  // the button.
  if (k == "hitstats") return Value(hitstats);
  if (k == "text") return Value(text);
  if (k == "size") return size ? Value(*size) : Value();
  if (k == "image") return Value(image);
  return {};
}
// `image` has no branch here: it can be read, but writing it returns false like an unknown field.
bool Button::set(World& w, Str* key, const Value& v) {
  std::string_view k = key->view();
  if (k == "pos") {
    ScreenPoint p;
    if (screen_point_of(v, p)) {
      // Changes the existing rectangle in place, so its width and height stay and a script that
      // already holds `hitstats` sees the move.
      hitstats->x = p.x;
      hitstats->y = p.y;
    } else {
      w.log("Button.pos takes a Point, got " + v.to_string());
    }
    return true;
  }
  // Assignment swaps in a new rectangle, so one fetched from the button earlier no longer affects
  // it. Anything but a Rect2D is refused, which keeps `hitstats` from becoming null.
  if (k == "hitstats") {
    // The button keeps a rectangle of its own.
    if (const auto* r = v.as<Rect2D>()) hitstats = core::make<Rect2D>(r->x, r->y, r->w, r->h);
    else w.log("Button.hitstats takes a Rect2D, got " + v.to_string());
    return true;
  }
  if (k == "text") {
    if (v.is_text()) text = std::string(v.text());
    else w.log("Button.text takes a text, got " + v.to_string());
    return true;
  }
  if (k == "size") {
    // Nil must be tested first, since `finite_number` would refuse it; here it brings back the
    // default font.
    if (v.is_nil()) size.reset();
    else if (finite_number(w, "Button.size", v)) size = v.number();
    return true;
  }
  return false;
}
std::string Button::describe() const {
  // Prints in the form the constructor takes, a non-empty image path choosing the image form. The
  // third argument appears only when it differs from the default, as ",false".
  if (!image.empty()) return "Button(" + quoted(image) + "," + point_text(pos()) + (hover ? "" : ",false") + ")";
  return "Button(" + hitstats->describe() + "," + quoted(text) + (size ? "," + core::format_number(*size) : "") + ")";
}

Value Text::get(World&, Str* key) {
  std::string_view k = key->view();
  if (k == "text") return Value(text);
  if (k == "pos") return point_value(pos());
  if (k == "size") return size;
  if (k == "align") return align;
  if (k == "width") return width;
  return {};
}
bool Text::set(World& w, Str* key, const Value& v) {
  std::string_view k = key->view();
  if (k == "text") {
    if (v.is_text()) text = std::string(v.text());
    else w.log("Text.text takes a text, got " + v.to_string());
    return true;
  }
  if (k == "pos") {
    ScreenPoint p;
    if (screen_point_of(v, p)) x = p.x, y = p.y;
    else w.log("Text.pos takes a Point, got " + v.to_string());
    return true;
  }
  double* slot = k == "size" ? &size : k == "width" ? &width : nullptr;
  if (slot) {
    if (finite_number(w, ("Text." + std::string(k)).c_str(), v)) *slot = v.number();
    return true;
  }
  if (k == "align") {
    // Comparing the integer with the original number refuses fractions: no int equals 1.5. The
    // range test then accepts whatever lies between the two end constants.
    int a = v.integer();
    if (v.is_number() && v.number() == a && a >= ALIGN_LEFT && a <= ALIGN_CENTER_ALL) align = a;
    else w.log("Text.align takes ALIGN_LEFT, ALIGN_CENTER or ALIGN_CENTER_ALL, got " + v.to_string());
    return true;
  }
  return false;
}
// The width is labelled because the script constructor has no argument for it; it is set through
// the field, and 0 is left out.
std::string Text::describe() const {
  return "Text(" + quoted(text) + "," + point_text(pos()) + "," + core::format_number(size) + "," + align_name(align) +
         (width != 0 ? ",width=" + core::format_number(width) : "") + ")";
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
  // Both fields are whole Points, so a FractionalPoint such as (3.5, 4) is refused here, although
  // `Button.pos` and `Text.pos` take it.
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
                                               // Looked up at call time, so GetColorCount may be
                                               // defined after this function is registered; until
                                               // then the count is 0.
                                               Value count = w.global("GetColorCount");
                                               return count.is_nil() ? Value(0) : w.call(count, {});
                                             },
                                             "GetMechColorsInTexture")));
  w.set_global("GL_Color", Value(core::raw_fn(
                               [](World& w, Args a) -> Value {
                                 if (a.empty()) return Value(core::make<GL_Color>());
                                 // Too few numbers give opaque white, the same as no arguments.
                                 if (!numbers(a, 3)) {
                                   w.log("GL_Color: expected (red, green, blue [, alpha])");
                                   return Value(core::make<GL_Color>());
                                 }
                                 // A missing or non-number alpha becomes 1 without a log line, so
                                 // GL_Color(10, 20, 30) is opaque.
                                 double alpha = a.size() > 3 && a[3].is_number() ? a[3].number() : 1.0;
                                 return Value(core::make<GL_Color>(a[0].number(), a[1].number(), a[2].number(), alpha));
                               },
                               "GL_Color")));
  w.set_global("Rect2D", Value(core::raw_fn(
                             [](World& w, Args a) -> Value {
                               if (a.empty()) return Value(core::make<Rect2D>());
                               // Copies the fields, so the new rectangle and the one passed in
                               // change independently.
                               if (Rect2D* r = a[0].as<Rect2D>()) return Value(core::make<Rect2D>(r->x, r->y, r->w, r->h));
                               ScreenPoint corner, size;
                               // The first argument picks the form: a point leads to the two
                               // corner forms, a number to the plain one. Rect2D(Point(1, 2),
                               // Point(30, 10)) and Rect2D(Point(1, 2), 30, 10) both equal
                               // Rect2D(1, 2, 30, 10).
                               if (screen_point_of(a[0], corner)) {
                                 if (a.size() > 1 && screen_point_of(a[1], size))
                                   return Value(core::make<Rect2D>(corner, size));
                                 if (a.size() > 2 && finite(a[1]) && finite(a[2]))
                                   return Value(core::make<Rect2D>(corner, a[1].number(), a[2].number()));
                               } else if (a.size() >= 4 && finite(a[0]) && finite(a[1]) && finite(a[2]) && finite(a[3])) {
                                 return Value(core::make<Rect2D>(a[0].number(), a[1].number(), a[2].number(),
                                                                 a[3].number()));
                               }
                               // Reached from each branch whose later arguments did not fit; the
                               // result is an empty rectangle at (0, 0).
                               w.log("Rect2D: expected (x, y, w, h), (point, size), (point, w, h) or a Rect2D");
                               return Value(core::make<Rect2D>());
                             },
                             "Rect2D")));
  w.set_global("Button", Value(core::raw_fn(
                             [](World& w, Args a) -> Value {
                               if (a.empty()) return Value(core::make<Button>());
                               if (const Rect2D* r = a[0].as<Rect2D>()) {
                                 if (a.size() > 1 && a[1].is_text()) {
                                   // A font size left out or nil means the default font, but one
                                   // that is given and not a finite number rejects the whole call.
                                   if (a.size() < 3 || a[2].is_nil())
                                     return Value(core::make<Button>(*r, std::string(a[1].text()), std::nullopt));
                                   if (finite(a[2]))
                                     return Value(core::make<Button>(*r, std::string(a[1].text()), a[2].number()));
                                 }
                               } else if (a[0].is_text()) {
                                 ScreenPoint corner;
                                 // Leaving out the third argument counts as true, so highlighting
                                 // is turned off only by passing a value that is not truthy.
                                 if (a.size() > 1 && screen_point_of(a[1], corner))
                                   return Value(core::make<Button>(std::string(a[0].text()), corner,
                                                                   a.size() < 3 || a[2].truthy()));
                               }
                               w.log("Button: expected (), (Rect2D, label [, font size]) or (image path, point [, false])");
                               return Value(core::make<Button>());
                             },
                             "Button")));
  w.set_global("Text", Value(core::raw_fn(
                           [](World& w, Args a) -> Value {
                             ScreenPoint at;
                             // `at` is filled in by this condition, so it may be used only inside
                             // the branch.
                             if (a.size() >= 3 && a[0].is_text() && screen_point_of(a[1], at) && finite(a[2])) {
                               int align = ALIGN_LEFT;
                               if (a.size() > 3 && !a[3].is_nil()) {
                                 // A bad alignment costs only the alignment: it is logged and the
                                 // text is still made with ALIGN_LEFT, whereas a bad id, point or
                                 // size gives up the text.
                                 int got = a[3].integer();
                                 if (a[3].is_number() && a[3].number() == got && got >= ALIGN_LEFT &&
                                     got <= ALIGN_CENTER_ALL)
                                   align = got;
                                 else
                                   w.log("Text: alignment " + a[3].to_string() + " is not an ALIGN_ constant");
                               }
                               return Value(core::make<Text>(std::string(a[0].text()), at, a[2].number(), align));
                             }
                             w.log("Text: expected (text id, point, font size [, alignment])");
                             // Text has no default constructor, so the fallback is spelled out:
                             // empty id, position (0, 0), font size 12.
                             return Value(core::make<Text>("", ScreenPoint{}, 12));
                           },
                           "Text")));
  w.set_global("RegionInfo", Value(core::raw_fn(
                                 [](World& w, Args a) -> Value {
                                   // Like the field setters, this takes only whole points; one
                                   // with a fraction ends in the default region.
                                   if (a.size() >= 3 && a[0].is_point() && a[1].is_point() && a[2].is_number())
                                     return Value(core::make<RegionInfo>(a[0].point(), a[1].point(), a[2].number()));
                                   w.log("RegionInfo: expected (point, point, number)");
                                   return Value(core::make<RegionInfo>());
                                 },
                                 "RegionInfo")));
}

}  // namespace host
