/*
 * Answers script access to the fields and operations of a point, matching names against interned
 * keys. Each function reports through found whether the name is known, which lets the caller tell
 * an unknown name from a real result.
 */
#include "host/point_script.h"

#include "host/services.h"

#include "core/world.h"

namespace host {

namespace {
const core::Key kX("x");
const core::Key kY("y");
const core::Key kGetString("GetString");
const core::Key kGetLuaString("GetLuaString");
const core::Key kManhattan("Manhattan");
}  // namespace

core::Value point_field(core::World&, Point p, core::Str* name, bool& found) {
  found = true;
  if (name == kX.str()) return p.x;
  if (name == kY.str()) return p.y;
  found = false;
  return {};
}

void point_set_field(core::World& w, Point& p, core::Str* name, const core::Value& v, bool& found) {
  int* field = name == kX.str() ? &p.x : name == kY.str() ? &p.y : nullptr;
  // Decided by the name alone, so a non-number assigned to x logs but still counts as a known
  // field.
  found = field != nullptr;
  if (!field) return;
  if (v.is_number())
    *field = v.integer();
  else
    w.log("Point." + std::string(name->view()) + ": number expected, got " + std::string(core::type_name(v.type())));
}

core::Value point_method(core::World& w, Point p, core::Str* name, core::Args args, bool& found) {
  found = true;
  if (name == kGetString.str()) return p.GetString();
  if (name == kGetLuaString.str()) return p.GetLuaString();
  if (name == kManhattan.str()) {
    if (args.empty() || !args[0].is_point()) {
      w.log("Point:Manhattan: bad argument #1 (Point expected, got " +
            std::string(core::type_name(args.empty() ? core::Type::Nil : args[0].type())) + ")");
      // A bad argument gives the number 0 rather than nil, so a script can still calculate with
      // the result.
      return 0;
    }
    return p.Manhattan(args[0].point());
  }
  found = false;
  return {};
}

core::Value Services::point_method(core::World& w, Point p, core::Str* name, core::Args args, bool& found) {
  // The host:: qualifier selects the free function; the bare name would find this member and call
  // it again without end.
  return host::point_method(w, p, name, args, found);
}

}  // namespace host
