/*
 * Builds the weapon records of the edition and supplies the checks and tile lists their hooks
 * start from. A hook passes its clicks through attack_dir and takes its tiles from
 * neighbours_on_board or four_lines; input that cannot be used yields an empty value, so the hook
 * can answer with an empty effect or area. Nothing is kept here between calls: what lasts is in
 * the record, the world and its board.
 */
#include "scripts/varnel/vn_weapons/edition.h"

#include <string>

#include "core/function.h"

namespace rules::vn_weapons {

namespace {

const Key kClass("Class");
const Key kIcon("Icon");
const Key kUpgrades("Upgrades");

}  // namespace

std::string edition_icon(std::string_view name) { return "varnel/weapons/" + std::string(name) + ".png"; }

TableRef edition_weapon(World& w, std::string_view name, std::string_view base, std::string_view cls, Fields fields,
                        int upgrades) {
  // `Class`, `Upgrades` and `Icon` are set after the derivation, so they win over the same keys
  // given in `fields`.
  TableRef rec = derive_skill(w, name, base, fields);
  rec->set(kClass, Value(cls));
  rec->set(kUpgrades, Value(upgrades));
  rec->set(kIcon, Value(edition_icon(name)));
  return rec;
}

void second_zone_hook(Table& record,
                      core::Ref<host::PointList> (*f)(World& w, Table& self, Point p1, Point p2, Point p3)) {
  def_hook(record, "GetSecondTargetZone", [f](World& w, Table& self, Value points) {
    const auto* list = points.as<host::PointList>();
    // The list counts from 1, so a size of 3 is what index(3) needs.
    if (!list || list->size() < 3) {
      log_text(w, "GetSecondTargetZone: a PointList of three points expected, got " + points.to_string());
      return new_points();
    }
    return f(w, self, list->index(1), list->index(2), list->index(3));
  });
}

std::optional<int> attack_dir(World& w, std::string_view who, Point p1, Point p2) {
  const host::Board* board = w.board();
  const bool on_board = !board || (board->IsValid(p1) && board->IsValid(p2));
  // Equal points share both coordinates and would pass the line test, hence the separate p1 != p2.
  // Without a board only the line test counts.
  if (p1 != p2 && (p1.x == p2.x || p1.y == p2.y) && on_board) return dir_between(p1, p2);
  log_text(w, std::string(who) + ": " + p2.GetString() + " is not a tile on a line from " + p1.GetString());
  return std::nullopt;
}

core::Ref<host::PointList> neighbours_on_board(const host::Board& board, Point tile) {
  auto out = new_points();
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i)
    if (board.IsValid(tile + dir_step(i))) out->push_back(tile + dir_step(i));
  return out;
}

core::Ref<host::PointList> four_lines(World& w, std::string_view who, Point from, int first, int last, int blockers) {
  host::Board* board = board_for(w, who);
  if (!board) return new_points();
  return four_lines(*board, from, first, last, blockers, [](Point) { return true; });
}

host::SpaceDamage mark(Point tile, std::string image) {
  host::SpaceDamage m(tile, 0);
  m.sImageMark = std::move(image);
  return m;
}

bool predicts_kill(World& w, const host::SpaceDamageFields& hit) {
  host::Board* board = board_for(w, "Board:IsDeadly");
  if (!board) return false;
  return board->IsDeadly(w, hit, w.pawn());
}

}  // namespace rules::vn_weapons
