/*
 * Implements the tile list that scripts and host code share, and reads tiles out of script values.
 * make and destroy work as a pair: a dropped list is emptied and offered to the recycler, and make
 * takes one from there before it allocates. Script operations go through call, which logs a bad
 * argument or position and carries on.
 */
#include "host/point_list.h"

#include <algorithm>

#include "core/recycler.h"
#include "core/table.h"
#include "core/world.h"

namespace host {

using PointListRecycler = core::Recycler<PointList>;

core::Ref<PointList> PointList::make() {
  PointList* list = PointListRecycler::take();
  return core::Ref<PointList>(list ? list : new PointList());
}

void PointList::destroy() const {
  auto* self = const_cast<PointList*>(this);
  // Must come before keep, because make hands a recycled list out as it is; clearing a vector
  // leaves its capacity for the next user.
  self->points_.clear();
  // When the recycler does not take the list, it still belongs to this function and is freed here.
  if (!PointListRecycler::keep(self)) delete self;
}

namespace {
const core::Key kPushBack("push_back");
const core::Key kSize("size");
const core::Key kIndex("index");
const core::Key kErase("erase");
const core::Key kEmpty("empty");
const core::Key kBack("back");

// A 1-based position from a script argument; false with a log line when it is not a number.
bool position_arg(core::World& w, core::Args args, std::string_view op, int& out) {
  if (args.empty() || !args[0].is_number()) {
    w.log("PointList:" + std::string(op) + ": position expected, got " +
          std::string(core::type_name(args.empty() ? core::Type::Nil : args[0].type())));
    return false;
  }
  out = args[0].integer();
  return true;
}
}  // namespace

bool PointList::erase(int i) {
  if (!valid_index(i)) return false;
  // Position 1 is begin() + 0. Erasing position 2 of A, B, C removes B, and C becomes position 2.
  points_.erase(points_.begin() + (i - 1));
  return true;
}

bool PointList::contains(Point p) const { return std::find(points_.begin(), points_.end(), p) != points_.end(); }

core::Value PointList::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  // Assumed true up front, so a known operation that returns early on a bad argument still counts
  // as found; only the end of the function clears it.
  found = true;
  if (name == kSize.str()) return size();
  if (name == kEmpty.str()) return empty();
  if (name == kPushBack.str()) {
    if (args.empty() || !args[0].is_point()) {
      w.log("PointList:push_back: Point expected, got " +
            std::string(core::type_name(args.empty() ? core::Type::Nil : args[0].type())));
      return {};
    }
    push_back(args[0].point());
    return {};
  }
  if (name == kIndex.str()) {
    int i = 0;
    if (!position_arg(w, args, "index", i)) return {};
    // The check only adds the log line; index(i) below does its own and gives (-1,-1) when out of
    // range.
    if (!valid_index(i))
      w.log("PointList:index: position " + std::to_string(i) + " out of range 1.." + std::to_string(size()));
    return index(i);
  }
  if (name == kErase.str()) {
    int i = 0;
    if (!position_arg(w, args, "erase", i)) return {};
    if (!erase(i)) w.log("PointList:erase: position " + std::to_string(i) + " out of range 1.." + std::to_string(size()));
    return {};
  }
  if (name == kBack.str()) {
    if (empty()) w.log("PointList:back: the list is empty");
    return back();
  }
  found = false;
  return {};
}

std::string PointList::describe() const {
  std::string s = "PointList(";
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i) s += ",";
    s += points_[i].GetString();
  }
  return s + ")";
}

bool points_of(core::World& w, const core::Value& v, std::vector<Point>& out, std::string_view what) {
  // Emptied first, so tiles from an earlier use never mix with the new ones and an unsupported
  // value leaves the list empty.
  out.clear();
  if (const PointList* list = v.as<PointList>()) {
    out = list->points();
    return true;
  }
  if (const core::Table* t = v.table()) {
    int n = t->length();
    out.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
      core::Value p = t->get(i);
      if (!p.is_point()) {
        w.log(std::string(what) + ": entry " + std::to_string(i) + " of the path is not a Point");
        // Drops the points read before the bad entry, so a false result never comes with a partial
        // path.
        out.clear();
        return false;
      }
      out.push_back(p.point());
    }
    return true;
  }
  w.log(std::string(what) + ": PointList expected, got " + std::string(core::type_name(v.type())));
  return false;
}

}  // namespace host
