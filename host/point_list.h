// A list of tiles: target areas, paths and zones. Positions count from 1 as
// scripts see them.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/value.h"
#include "host/point.h"

namespace host {

class PointList final : public core::Object {
 public:
  static constexpr const char* kClassName = "PointList";

  PointList() = default;
  // A fresh, empty list; reuses one dropped earlier (with its storage) when
  // there is one.
  static core::Ref<PointList> make();
  PointList(std::initializer_list<Point> points) : points_(points) {}
  explicit PointList(std::vector<Point> points) : points_(std::move(points)) {}

  void push_back(Point p) { points_.push_back(p); }
  int size() const { return static_cast<int>(points_.size()); }
  bool empty() const { return points_.empty(); }
  bool valid_index(int i) const { return i >= 1 && i <= size(); }
  // Out of range gives the off-board tile (-1,-1); scripts get a log line.
  Point index(int i) const { return valid_index(i) ? points_[static_cast<size_t>(i - 1)] : Point{-1, -1}; }
  Point back() const { return points_.empty() ? Point{-1, -1} : points_.back(); }
  // Later points move down one place; out of range changes nothing.
  bool erase(int i);
  void clear() { points_.clear(); }
  bool contains(Point p) const;

  const std::vector<Point>& points() const { return points_; }
  std::vector<Point>::const_iterator begin() const { return points_.begin(); }
  std::vector<Point>::const_iterator end() const { return points_.end(); }

  std::string_view class_name() const override { return kClassName; }
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;

 protected:
  void destroy() const override;

 private:
  std::vector<Point> points_;
};

// The tiles of a PointList or of a list table of points; false (and a log
// line naming `what`) for anything else or a table entry that is not a point.
bool points_of(core::World& w, const core::Value& v, std::vector<Point>& out, std::string_view what);

}  // namespace host
