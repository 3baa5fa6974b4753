// The edition's weapons on a stand-in board: the acting mech, the two-click
// hooks by name, and effects played through the stand-in's effect player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/standin/effect_player.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {

class EditionWeaponTest : public SkillTest {
 protected:
  EditionWeaponTest() { actor = mech("TestMech", {3, 3}); }

  // Moves the acting mech; the fixture places it at (3,3).
  void stand(Point p) { actor->SetSpace(p); }

  std::vector<Point> second_area(std::string_view weapon, Point p1, Point p2) {
    return points(call(weapon, "GetSecondTargetArea", {core::Value(p1), core::Value(p2)}));
  }
  std::string final_fx(std::string_view weapon, Point p1, Point p2, Point p3) {
    return dump(final_value(weapon, p1, p2, p3));
  }
  core::Value final_value(std::string_view weapon, Point p1, Point p2, Point p3) {
    return call(weapon, "GetFinalEffect_Helper", {three(p1, p2, p3)});
  }
  bool exception(std::string_view weapon, Point p1, Point p2) {
    return call(weapon, "IsTwoClickException", {core::Value(p1), core::Value(p2)}).truthy();
  }
  Point translate(std::string_view weapon, Point p1, Point p2) {
    core::Value v = call(weapon, "TranslateFirstClick", {core::Value(p1), core::Value(p2)});
    return v.is_point() ? v.point() : host::kNoTile;
  }
  std::vector<Point> second_zone(std::string_view weapon, Point p1, Point p2, Point p3) {
    return points(call(weapon, "GetSecondTargetZone", {three(p1, p2, p3)}));
  }

  // Plays an effect value on the board, as the host does when the attack fires.
  void play(const core::Value& fx) {
    const host::SkillEffect* effect = fx.as<host::SkillEffect>();
    ASSERT_NE(effect, nullptr) << fx.to_string();
    host::standin::EffectPlayer(w, board()).play(*effect, actor ? actor->id : host::kNoUnit);
  }
  void fire(std::string_view weapon, Point p1, Point p2) {
    play(hook(weapon, "GetSkillEffect", actor, {core::Value(p1), core::Value(p2)}));
  }
  void fire_final(std::string_view weapon, Point p1, Point p2, Point p3) { play(final_value(weapon, p1, p2, p3)); }

  // Each weapon and its _A, _B and _AB variants: the class, two upgrade
  // slots, the edition's icon from the weapon's name, variants derived from
  // the weapon itself.
  void expect_edition_form(std::initializer_list<const char*> weapons, const char* cls) {
    for (const char* name : weapons) {
      for (const char* suffix : {"", "_A", "_B", "_AB"}) {
        const std::string rec = std::string(name) + suffix;
        EXPECT_EQ(record(rec).get("Class"), core::Value(cls)) << rec;
        EXPECT_EQ(record(rec).get("Upgrades"), core::Value(2)) << rec;
        EXPECT_EQ(call(rec, "GetIcon"), core::Value("varnel/weapons/" + std::string(name) + ".png")) << rec;
        if (*suffix) {
          EXPECT_EQ(record(rec).base(), &record(name)) << rec;
        }
      }
    }
  }
  // A click from (3,3) on each bad tile (the user's own, one off its lines)
  // gives each weapon an empty effect and a log line.
  void expect_refused(std::initializer_list<const char*> weapons, std::initializer_list<Point> bad) {
    for (const char* weapon : weapons) {
      for (Point p : bad) {
        w.clear_log();
        EXPECT_EQ(fx(weapon, {3, 3}, p), "") << weapon << " " << p.GetString();
        EXPECT_TRUE(logged("is not a tile on a line from Point(3,3)")) << weapon;
      }
    }
  }

  // Whether some line of the dump holds every part.
  static bool has_line(const std::string& dump, std::initializer_list<std::string_view> parts) {
    size_t start = 0;
    while (start < dump.size()) {
      size_t end = dump.find('\n', start);
      if (end == std::string::npos) end = dump.size();
      std::string_view line(dump.data() + start, end - start);
      bool all = true;
      for (std::string_view p : parts) all = all && line.find(p) != std::string_view::npos;
      if (all) return true;
      start = end + 1;
    }
    return false;
  }

 private:
  static core::Value three(Point p1, Point p2, Point p3) {
    return core::Value(core::make<host::PointList>(std::initializer_list<Point>{p1, p2, p3}));
  }
};

}  // namespace rules::testing
