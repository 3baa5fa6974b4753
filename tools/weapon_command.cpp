/*
 * Runs one use of a weapon on a hand-laid board and prints what each step gives. The command words
 * are parsed and checked first, then the rules are started, the names are checked against them,
 * and the board is laid out letter by letter before the user is placed. The weapon's own hooks
 * then give the target area and the effect, and for a two-click weapon the second area and final
 * effect. The last effect obtained is played on the same board, which is drawn before and after.
 * The exit code is 2 for bad arguments or a board that cannot be laid out, 1 when the weapon is no
 * weapon record or the mech cannot be placed, and 0 otherwise.
 */
#include "tools/weapon_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/effect_player.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/runner/acting.h"
#include "host/standin/runner/map_data.h"
#include "host/standin/startup.h"
#include "host/standin/two_click.h"
#include "host/standin/world.h"
#include "tools/number_arg.h"
#include "tools/record_kind.h"

// The extern declaration in the header gives this constant external linkage; without it a
// namespace-scope const would be private to this file.
const char* const kWeaponCommandHelp =
    "  weapon NAME --board ROW... --user X,Y --target X,Y [--second X,Y]\n"
    "         [--mech TYPE] [--enemy TYPE]\n"
    "                lay out a board from rows of letters (. road, B building,\n"
    "                D building of 2, M mountain, W water, a or A acid water,\n"
    "                L lava, H chasm, F forest, S sand, I ice, G ground;\n"
    "                e an enemy unit of --enemy TYPE, default Scorpion1, and\n"
    "                f a friendly Deploy_Tank; at most 8 rows of 8), place the\n"
    "                user (a mech of --mech TYPE, default PunchMech) armed with\n"
    "                weapon NAME on a free tile that is no building, mountain or\n"
    "                chasm, and print the target area (the target must lie in\n"
    "                it), the effect, for a two-click weapon the point that\n"
    "                stands for the first click, the second area (the second\n"
    "                click must lie in it) and the final effect (or its error\n"
    "                id), then play the effect and print the board after\n"
    "                (^ a burning tile)\n";

namespace {

using host::Point;

// Splits at the first comma, so "3,4" gives x from "3" and y from "4". `out` is written only when
// both halves parse, and is left alone on failure.
bool parse_point(const std::string& text, Point& out) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  auto x = tools::number_arg<int>(std::string_view(text).substr(0, comma));
  auto y = tools::number_arg<int>(std::string_view(text).substr(comma + 1));
  if (!x || !y) return false;
  out = {*x, *y};
  return true;
}

std::string tiles(const std::vector<Point>& ps) {
  std::string s;
  for (Point p : ps) s += (s.empty() ? "" : " ") + p.GetString();
  return s.empty() ? "(none)" : s;
}

// A list that cannot be read in full comes back empty rather than partly filled, so callers handle
// a bad hook result and an empty area alike.
std::vector<Point> area_of(core::World& w, const core::Value& v, const std::string& what) {
  std::vector<Point> out;
  if (!host::points_of(w, v, out, what)) out.clear();
  return out;
}

// A value that is not an effect is printed as such instead of failing. The text is cut at newlines
// to indent each line; a newline at the very end moves `i` to the end of the dump, so it adds no
// blank line.
void print_effect(const char* label, const core::Value& v) {
  const auto* fx = v.as<host::SkillEffect>();
  std::printf("%s:\n", label);
  std::string dump = fx ? fx->dump() : "<not an effect: " + v.to_string() + ">\n";
  size_t i = 0;
  while (i < dump.size()) {
    size_t j = dump.find('\n', i);
    if (j == std::string::npos) j = dump.size();
    std::printf("  %s\n", dump.substr(i, j - i).c_str());
    i = j + 1;
  }
  if (fx && fx->effect.empty() && fx->q_effect.empty()) std::printf("  (empty)\n");
}

// Why the user's mech cannot stand on the tile of the laid board; null
// when it can.
const char* unfit_for_user(const host::standin::Board& board, Point p) {
  // This test comes first so that the unit and terrain lookups below only get points on the board.
  if (!board.IsValid(p)) return "off the board";
  if (board.unit_at(p)) return "a unit stands there";
  switch (board.GetTerrain(p)) {
    case host::TERRAIN_BUILDING: return "a building stands there";
    case host::TERRAIN_MOUNTAIN: return "a mountain stands there";
    case host::TERRAIN_HOLE: return "it is a chasm";
    default: return nullptr;
  }
}

}  // namespace

int run_weapon_command(uint64_t seed, const std::vector<std::string>& args) {
  // rfind with position 0 can only match at the start, so this tests for a leading "--": an option
  // where the name belongs.
  if (args.empty() || args[0].rfind("--", 0) == 0) {
    std::fprintf(stderr, "weapon: name a weapon record first\n");
    return 2;
  }
  const std::string name = args[0];
  std::vector<std::string> rows;
  // Whether each was given: a given tile may be any point, the "no tile" one too.
  Point user, target, second;
  bool has_user = false, has_target = false, has_second = false;
  std::string mech = "PunchMech", enemy = "Scorpion1";
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& k = args[i];
    // Rows run up to the next word that starts with "--", so their number need not be given. A
    // second --board adds its rows below the earlier ones.
    if (k == "--board") {
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) rows.push_back(args[++i]);
      continue;
    }
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "weapon: %s needs a value\n", k.c_str());
      return 2;
    }
    const std::string& v = args[++i];
    bool ok = true;
    // The chained assignment sets both flags from one parse: a bad point clears `ok` and is
    // reported below with the option's name.
    if (k == "--user") ok = has_user = parse_point(v, user);
    else if (k == "--target") ok = has_target = parse_point(v, target);
    else if (k == "--second") ok = has_second = parse_point(v, second);
    else if (k == "--mech") mech = v;
    else if (k == "--enemy") enemy = v;
    else {
      std::fprintf(stderr, "weapon: unknown option %s\n", k.c_str());
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "weapon: %s takes X,Y, got %s\n", k.c_str(), v.c_str());
      return 2;
    }
  }
  if (!has_user || !has_target) {
    std::fprintf(stderr, "weapon: --user and --target are needed\n");
    return 2;
  }
  // The size limits are checked before the rules start, so an oversized board is refused early.
  // Fewer or shorter rows are fine: the layout loop visits only the letters given.
  if (rows.size() > 8) {
    std::fprintf(stderr, "weapon: the board has 8 rows, got %zu\n", rows.size());
    return 2;
  }
  for (size_t y = 0; y < rows.size(); ++y)
    if (rows[y].size() > 8) {
      std::fprintf(stderr, "weapon: the board has 8 columns, row %zu has %zu letters\n", y, rows[y].size());
      return 2;
    }

  // `w` refers into `started`, which therefore has to stay in scope until the function returns.
  auto started = host::standin::start_rules(seed);
  core::World& w = *started.world;
  // Drops what startup logged, so the log lines printed later come from this command's own work.
  w.clear_log();
  core::Value weapon = w.global(name);
  if (!tools::is_weapon_record(w, name)) {
    std::fprintf(stderr, "weapon: %s is not a weapon record of this build\n", name.c_str());
    return 1;
  }
  // The defaults are checked as well, and the enemy type even when no row holds an 'e'.
  for (auto [option, type] : {std::pair{"--mech", &mech}, {"--enemy", &enemy}})
    if (!tools::is_pawn_type(w, *type)) {
      std::fprintf(stderr, "weapon: %s %s is not a pawn type of this build\n", option, type->c_str());
      return 2;
    }
  host::standin::Battle battle(w);
  battle.begin();
  host::standin::Board& board = battle.board();
  // The row index is y and the letter index is x: the third letter of the second row is tile 2,1.
  // Unit letters place a unit and leave the terrain under it untouched.
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
      char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      Point p{x, y};
      if (c == 'e' || c == 'f') {
        // A board without the unit it was given is not the board asked for.
        const std::string type = c == 'e' ? enemy : "Deploy_Tank";
        if (!battle.add(type, p, c == 'e' ? host::TEAM_ENEMY : host::TEAM_PLAYER)) {
          std::fprintf(stderr, "weapon: could not place a %s at %s\n", type.c_str(), p.GetString().c_str());
          return 2;
        }
      } else if (!host::standin::lay_out_tile(board, p, c)) {
        std::fprintf(stderr, "weapon: unknown letter '%c' at %s\n", c, p.GetString().c_str());
        return 2;
      }
    }
  // Needs the finished layout, since it looks at the units and terrain already placed.
  if (const char* why = unfit_for_user(board, user)) {
    std::fprintf(stderr, "weapon: the user cannot stand at %s: %s\n", user.GetString().c_str(), why);
    return 2;
  }
  host::standin::Unit* u = battle.add_mech(mech, user);
  if (!u) {
    std::fprintf(stderr, "weapon: could not place a %s at %s\n", mech.c_str(), user.GetString().c_str());
    for (const std::string& l : w.log_lines()) std::fprintf(stderr, "log: %s\n", l.c_str());
    return 1;
  }
  std::printf("weapon %s, user %s #%d at %s\n", name.c_str(), mech.c_str(), u->id, user.GetString().c_str());
  std::printf("board:\n");
  for (const std::string& r : host::standin::draw_board(board)) std::printf("  %s\n", r.c_str());

  // Declared outside the block because the effect is played after `acting` has gone out of scope.
  core::Value made;
  {
    // Covers every weapon hook called below, up to the end of this block.
    host::standin::Acting acting(w, *u);
    std::vector<Point> area = area_of(w, w.method(weapon, "GetTargetArea", {core::Value(user)}), name + ":GetTargetArea");
    std::printf("target area: %s\n", tiles(area).c_str());
    if (std::find(area.begin(), area.end(), target) == area.end()) {
      std::fprintf(stderr, "weapon: --target %s is not in the target area\n", target.GetString().c_str());
      return 2;
    }
    made = w.method(weapon, "GetSkillEffect", {core::Value(user), core::Value(target)});
    print_effect("effect", made);
    // The exception hook is asked only when TwoClick is set, and can turn this one use back into a
    // single-click one.
    const bool two_click = weapon.table()->get("TwoClick").truthy() &&
                           !w.method(weapon, "IsTwoClickException", {core::Value(user), core::Value(target)}).truthy();
    if (two_click) {
      // Every later hook of the use takes the translated first click.
      const Point p2 = host::standin::translate_first_click(w, weapon, user, target);
      if (p2 != target) std::printf("first click %s stands for %s\n", target.GetString().c_str(), p2.GetString().c_str());
      std::vector<Point> second_area = area_of(
          w, w.method(weapon, "GetSecondTargetArea", {core::Value(user), core::Value(p2)}), name + ":GetSecondTargetArea");
      std::printf("second area: %s\n", tiles(second_area).c_str());
      // With an empty second area, or no --second, `made` keeps the GetSkillEffect result, and
      // that is what gets played.
      if (second_area.empty()) {
        std::printf("error: \"%s\"\n", weapon.table()->get("TwoClickError").to_string().c_str());
      } else if (has_second) {
        if (std::find(second_area.begin(), second_area.end(), second) == second_area.end()) {
          std::fprintf(stderr, "weapon: --second %s is not in the second area\n", second.GetString().c_str());
          return 2;
        }
        made = w.method(weapon, "GetFinalEffect", {core::Value(user), core::Value(p2), core::Value(second)});
        print_effect("final effect", made);
      } else {
        std::printf("(give --second X,Y for the final effect)\n");
      }
    }
  }
  // If the hook returned something other than an effect, nothing is played and the board is still
  // printed.
  if (const auto* fx = made.as<host::SkillEffect>()) {
    host::standin::EffectPlayer player(w, board);
    // The order matters: the immediate effect and whatever it left pending are finished before the
    // queued parts run, one owner at a time.
    player.play(*fx, u->id);
    player.play_pending();
    for (int id : player.queued_owners()) player.play_queued(id);
  }
  for (const std::string& l : board.flow().trace) std::printf("  %s\n", l.c_str());
  std::printf("board after:\n");
  for (const std::string& r : host::standin::draw_board(board)) std::printf("  %s\n", r.c_str());
  // A dead unit is listed without health. The temporary string behind c_str() lives until the
  // printf call ends, so the pointer stays valid for it.
  for (const auto& unit : board.units())
    std::printf("  %s #%d at %s: %s\n", unit->type.c_str(), unit->id, unit->space.GetString().c_str(),
                unit->dead ? "dead"
                           : ("health " + std::to_string(unit->health) + (unit->fire ? ", burning" : "")).c_str());
  for (const std::string& l : w.log_lines()) std::printf("log: %s\n", l.c_str());
  battle.end();
  return 0;
}
