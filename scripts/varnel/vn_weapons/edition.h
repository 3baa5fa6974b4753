// What every weapon of the edition shares: the record form (class, upgrade
// slots, the edition's icon), the hooks of two-click weapons, the kill
// prediction of on-kill weapons, and the line walks their areas are made of.
// Each weapon class lives in a file of its own beside this one and is loaded
// from scripts/varnel/vn_weapons.cpp.
//
//   TableRef punt = edition_weapon(w, "Prime_TC_Punt", "Skill", "Prime", {{"TwoClick", true}, ...});
//   second_area_hook(*punt, [](World& w, Table& self, Point p1, Point p2) { ... });
//   final_effect_hook(*punt, [](World& w, Table& self, Point p1, Point p2, Point p3) { ... });
//   derive_upgrades(w, "Prime_TC_Punt", {...}, {...}, {...});
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/board.h"
#include "host/constants.h"
#include "host/point.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"
#include "scripts/global/skill.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules::vn_weapons {

// ---- Records -----------------------------------------------------------------

// "varnel/weapons/" and the record's name, ".png".
std::string edition_icon(std::string_view name);

// A weapon of the edition: derived from `base` with `fields`, then `Class`,
// `Upgrades` and the edition's icon set. Variants come from derive_upgrades,
// each from the weapon itself, and keep its icon.
TableRef edition_weapon(World& w, std::string_view name, std::string_view base, std::string_view cls, Fields fields,
                        int upgrades = 2);

// ---- Two-click hooks ---------------------------------------------------------

template <class F>
void second_area_hook(Table& record, F f) {
  def_hook(record, "GetSecondTargetArea", std::move(f));
}
template <class F>
void final_effect_hook(Table& record, F f) {
  def_hook(record, "GetFinalEffect", std::move(f));
}
template <class F>
void exception_hook(Table& record, F f) {
  def_hook(record, "IsTwoClickException", std::move(f));
}
template <class F>
void translate_hook(Table& record, F f) {
  def_hook(record, "TranslateFirstClick", std::move(f));
}
// GetSecondTargetZone takes the point list p1, p2, p3; `f` gets the three.
void second_zone_hook(Table& record,
                      core::Ref<host::PointList> (*f)(World& w, Table& self, Point p1, Point p2, Point p3));

// ---- Directions ----------------------------------------------------------------

inline int turn(int dir, int quarters) { return (dir + quarters) % 4; }

// The direction of an attack from p1 at p2. A tile that is the user's own
// or lies off its four lines, or either tile off the board, gives none: logged under `who`, and the hook
// answers an empty effect or area.
std::optional<int> attack_dir(World& w, std::string_view who, Point p1, Point p2);

// The four neighbours of the tile that lie on the board, up, right, down, left.
core::Ref<host::PointList> neighbours_on_board(const host::Board& board, Point tile);

// Calls `f` on each tile of the board column by column, x then y.
template <class F>
void scan_board(const host::Board& board, F f) {
  const Point size = board.GetSize();
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) f(Point(x, y));
}

// ---- Entries -------------------------------------------------------------------

// entry(tile, damage, push, anim), the one the base weapons use.
using rules::entry;
// An entry of no damage that marks the tile with the image.
host::SpaceDamage mark(Point tile, std::string image);

// Whether the hit, dealt by the acting unit, kills the unit on its tile,
// judged on the board as it is (`Board:IsDeadly`); false without a board.
bool predicts_kill(World& w, const host::SpaceDamageFields& hit);

// ---- Line walks ------------------------------------------------------------------

// How far an edition line reaches when a weapon gives no range: across the board.
inline constexpr int kLineReach = 8;

// Appends the tiles from + k steps of `dir`, for k = first to last, that lie
// on the board, in order; the walk ends at the board's edge. With `blockers`
// above 0 it also ends on (and takes) the tile that is that many tiles
// blocking a projectile. `keep` (a tile predicate, or null) filters what is
// appended without cutting the line.
template <class Keep>
void add_line(host::PointList& out, const host::Board& board, Point from, int dir, int first, int last, int blockers,
              Keep keep) {
  const Point step = dir_step(dir);
  for (int k = first; k <= last; ++k) {
    const Point t = from + step * k;
    if (!board.IsValid(t)) return;
    if (keep(t)) out.push_back(t);
    if (blockers > 0 && board.IsBlocked(t, host::PATH_PROJECTILE) && --blockers == 0) return;
  }
}
inline void add_line(host::PointList& out, const host::Board& board, Point from, int dir, int first, int last,
                     int blockers = 0) {
  add_line(out, board, from, dir, first, last, blockers, [](Point) { return true; });
}

// add_line in each of the four directions, up, right, down, left.
template <class Keep>
core::Ref<host::PointList> four_lines(const host::Board& board, Point from, int first, int last, int blockers,
                                      Keep keep) {
  auto out = new_points();
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) add_line(*out, board, from, d, first, last, blockers, keep);
  return out;
}
// The same with every tile kept; an empty area, logged under `who`, without a board.
core::Ref<host::PointList> four_lines(World& w, std::string_view who, Point from, int first, int last,
                                      int blockers = 0);

// add_line to kLineReach in each direction but `dir`, in the order (d+1),
// (d+2), (d+3): where the second shot of a double shooter may go.
template <class Keep>
void add_other_lines(host::PointList& out, const host::Board& board, Point from, int dir, int first, int blockers,
                     Keep keep) {
  for (int q = 1; q <= 3; ++q) add_line(out, board, from, turn(dir, q), first, kLineReach, blockers, keep);
}

}  // namespace rules::vn_weapons
