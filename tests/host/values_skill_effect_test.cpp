/*
 * Builds skill effects and checks them mostly through dump(), a text form with one line per event.
 * The Add calls append to the instant list or, in their Queued forms, to the queued list, and
 * dump() prints both. The C++ interface is pinned first, then the script interface is held against
 * it by making the same calls on both sides and comparing the dumps. The rest covers the lifetime
 * of shared effects and of the list and event views that scripts hold: writes through a view reach
 * the effect, and a view whose event is gone must log and not read it.
 */
#include "host/skill_effect.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/point_list.h"
#include "tests/host/values_fixture.h"

namespace host {
namespace {

using core::Value;

// The builder receives a fresh effect, and the text must match its whole dump, line ends included.
// The name becomes the suffix of the test's name.
struct DumpCase {
  const char* name;
  std::function<void(SkillEffect&)> build;
  const char* text;
};

// A dropped effect or target area may be handed out again: it must come back
// as a fresh one, whatever the last user left in it.
TEST(ReusedValues, AnEffectOrAreaMadeAfterOneWasDroppedStartsFresh) {
  // Only the addresses are kept, for comparison. The objects themselves are given up when the
  // block ends.
  const void* dropped_effect = nullptr;
  const void* dropped_area = nullptr;
  {
    // Both lists, the origin, the owner and the sound are filled so that a leftover in any of them
    // would show up later.
    core::Ref<SkillEffect> fx = SkillEffect::make();
    fx->AddDamage(SpaceDamage(Point(2, 3), 2));
    fx->AddQueuedMelee(Point(2, 2), SpaceDamage(Point(2, 3), 1));
    fx->piOrigin = Point(1, 1);
    fx->iOwner = 7;
    fx->impact_sound = "/impact/generic/explosion";
    dropped_effect = fx.get();
    core::Ref<PointList> area = PointList::make();
    area->push_back(Point(4, 4));
    dropped_area = area.get();
  }
  core::Ref<SkillEffect> fx = SkillEffect::make();
  core::Ref<PointList> area = PointList::make();
  // Without this check the test could pass on a brand new object and prove nothing about reuse.
  EXPECT_EQ(fx.get(), dropped_effect) << "the dropped effect is reused";
  EXPECT_EQ(area.get(), dropped_area) << "the dropped area is reused";
  EXPECT_EQ(fx->dump(), SkillEffect().dump());
  EXPECT_TRUE(fx->effect.empty());
  EXPECT_TRUE(fx->q_effect.empty());
  EXPECT_EQ(fx->piOrigin, kNoTile);
  EXPECT_EQ(fx->iOwner, -1);
  EXPECT_TRUE(fx->impact_sound.empty());
  // The count must start over as well: the local reference is the only holder. One too many would
  // keep the effect from being released.
  EXPECT_EQ(fx->refs(), 1u);
  EXPECT_TRUE(area->empty());
}

// Sets amount, push and animation and leaves the other fields at their defaults, so its dump shows
// just those three. DIR_RIGHT prints as iPush=1.
SpaceDamage punch() {
  SpaceDamage d(Point(2, 3), 2, DIR_RIGHT);
  d.sAnimation = "explopunch1_1";
  return d;
}

class EffectDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(EffectDump, CanonicalText) {
  SkillEffect fx;
  GetParam().build(fx);
  EXPECT_EQ(fx.dump(), GetParam().text);
}

// Fields that still have their default are left out of a line, and an effect without events gives
// an empty text. A change to a default or to the order of the fields therefore shows up in these
// rows.
INSTANTIATE_TEST_SUITE_P(
    Values, EffectDump,
    ::testing::Values(
        DumpCase{"empty", [](SkillEffect&) {}, ""},
        DumpCase{"damage", [](SkillEffect& fx) { fx.AddDamage(punch()); },
                 "damage (2,3) iDamage=2 iPush=1 sAnimation=\"explopunch1_1\"\n"},
        DumpCase{"sentinels_by_name",
                 [](SkillEffect& fx) {
                   // TERRAIN_ROAD prints as iTerrain=0 and is not skipped, because the default is
                   // kTerrainKeep and not 0. The special damage and delay values appear by name.
                   SpaceDamage d(Point(0, 0), DAMAGE_DEATH);
                   d.iTerrain = TERRAIN_ROAD;
                   d.fDelay = FULL_DELAY;
                   fx.AddDamage(d);
                   fx.AddDamage(SpaceDamage(Point(1, 0), DAMAGE_ZERO));
                 },
                 "damage (0,0) iDamage=DAMAGE_DEATH iTerrain=0 fDelay=FULL_DELAY\n"
                 "damage (1,0) iDamage=DAMAGE_ZERO\n"},
        DumpCase{"flags_and_texts",
                 [](SkillEffect& fx) {
                   // A delay of 0 is printed since it differs from the default kDelayNone, while
                   // the untouched damage of 0 is not. Quotes inside a script are escaped with a
                   // backslash.
                   SpaceDamage d(Point(4, 4));
                   d.bHide = true;
                   d.bKO_Effect = true;
                   d.sScript = "Board:AddAlert(Point(4,4),\"A\")";
                   d.fDelay = 0;
                   fx.AddDamage(d);
                 },
                 "damage (4,4) sScript=\"Board:AddAlert(Point(4,4),\\\"A\\\")\" bHide=true bKO_Effect=true fDelay=0\n"},
        DumpCase{"shots",
                 [](SkillEffect& fx) {
                   // The tile at the front is the target, taken from the damage entry. A start or
                   // a delay appears only when one was passed, and NO_DELAY counts as passed and
                   // prints as delay=0.
                   fx.AddArtillery(SpaceDamage(Point(3, 3), 1), "effects/shotup_ant1.png");
                   fx.AddProjectile(Point(1, 1), SpaceDamage(Point(1, 5), 2), "effects/shot_mechtank", NO_DELAY);
                   fx.AddMelee(Point(2, 2), SpaceDamage(Point(2, 1), 3), 0.5);
                 },
                 "artillery (3,3) image=\"effects/shotup_ant1.png\" iDamage=1\n"
                 "projectile (1,5) start=(1,1) image=\"effects/shot_mechtank\" delay=0 iDamage=2\n"
                 "melee (2,1) start=(2,2) delay=0.5 iDamage=3\n"},
        DumpCase{"movements",
                 [](SkillEffect& fx) {
                   // Movements are listed under the last tile of their path, so the move through
                   // (1,1), (1,2), (1,3) begins with (1,3). Leap and teleport take two points and
                   // store them as a path of two.
                   fx.AddMove({Point(1, 1), Point(1, 2), Point(1, 3)}, FULL_DELAY);
                   fx.AddLeap(Point(0, 0), Point(2, 0));
                   fx.AddTeleport(Point(5, 5), Point(6, 6), FULL_DELAY);
                 },
                 "move (1,3) path=(1,1),(1,2),(1,3) delay=FULL_DELAY\n"
                 "leap (2,0) path=(0,0),(2,0)\n"
                 "teleport (6,6) path=(5,5),(6,6) delay=FULL_DELAY\n"},
        DumpCase{"tileless_events",
                 [](SkillEffect& fx) {
                   // These events have no place on the board, so their lines carry no tile after
                   // the name.
                   fx.AddDelay(0.25);
                   fx.AddSound("/weapons/punch");
                   fx.AddScript("Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)");
                   fx.AddBoardShake(3);
                   fx.AddVoice("MissionEnd_Dead", -1);
                 },
                 "delay seconds=0.25\n"
                 "sound path=\"/weapons/punch\"\n"
                 "script text=\"Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)\"\n"
                 "board_shake amount=3\n"
                 "voice id=\"MissionEnd_Dead\" speaker=-1\n"},
        DumpCase{"presentation",
                 [](SkillEffect& fx) {
                   // Flags and directions print as numbers here: ANIM_NO_DELAY as 2 and DIR_NONE
                   // as 4. A grapple is listed under its second point with the first as start. The
                   // $tile in the burst name stays as written.
                   fx.AddBounce(Point(2, 2), -4);
                   fx.AddAnimation(Point(2, 2), "Lightning_Hit", ANIM_NO_DELAY);
                   fx.AddEmitter(Point(3, 3), "Emitter_Wind_0");
                   fx.AddBurst(Point(1, 1), "Emitter_Burst_$tile", DIR_NONE);
                   fx.AddGrapple(Point(2, 2), Point(2, 3), "hold");
                   fx.AddAirstrike(Point(0, 5), "units/mission/bomber_1.png");
                   fx.AddReverseAirstrike(Point(3, 0), "units/mission/bomber_1.png");
                   fx.AddDropper(SpaceDamage(Point(4, 1), DAMAGE_DEATH), "effects/shotdown_rock.png");
                 },
                 "bounce (2,2) amount=-4\n"
                 "animation (2,2) name=\"Lightning_Hit\" flags=2\n"
                 "emitter (3,3) name=\"Emitter_Wind_0\"\n"
                 "burst (1,1) name=\"Emitter_Burst_$tile\" dir=4\n"
                 "grapple (2,3) start=(2,2) mode=\"hold\"\n"
                 "airstrike (0,5) image=\"units/mission/bomber_1.png\"\n"
                 "reverse_airstrike (3,0) image=\"units/mission/bomber_1.png\"\n"
                 "dropper (4,1) image=\"effects/shotdown_rock.png\" iDamage=DAMAGE_DEATH\n"},
        DumpCase{"queued_after_instant",
                 [](SkillEffect& fx) {
                   // Queued events print after the instant ones whatever the order of the calls:
                   // the damage on (1,1) is added first but comes second. Within a list the order
                   // of adding is kept.
                   fx.AddQueuedDamage(SpaceDamage(Point(1, 1), 1));
                   fx.AddDamage(SpaceDamage(Point(2, 2), 1));
                   fx.AddQueuedCharge({Point(0, 0), Point(0, 1)}, FULL_DELAY);
                   fx.AddQueuedScript("Board:Slide(DIR_UP)");
                 },
                 "damage (2,2) iDamage=1\n"
                 "queued damage (1,1) iDamage=1\n"
                 "queued charge (0,1) path=(0,0),(0,1) delay=FULL_DELAY\n"
                 "queued script text=\"Board:Slide(DIR_UP)\"\n"},
        DumpCase{"owner_line",
                 [](SkillEffect& fx) {
                   // The header line appears because owner and origin were changed. The other rows
                   // leave them at their defaults and have no such line.
                   fx.iOwner = ENV_EFFECT;
                   fx.piOrigin = Point(7, 7);
                   fx.AddDelay(1);
                 },
                 "effect iOwner=-10 piOrigin=(7,7)\ndelay seconds=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkillEffect, AddingCopiesTheEntry) {
  SkillEffect fx;
  SpaceDamage d(Point(1, 1), 1);
  fx.AddDamage(d);
  d.loc = Point(1, 2);
  // One entry is reused for both adds. The first event must keep (1,1) with damage 1, the second
  // must have 3, and the 9 set after the last add must reach neither.
  d.iDamage = 3;
  fx.AddDamage(d);
  d.iDamage = 9;
  // Must be fatal: index() returns null for a missing position, and the lines below dereference
  // it.
  ASSERT_EQ(fx.effect.size(), 2);
  EXPECT_EQ(fx.effect.index(1)->damage.loc, Point(1, 1));
  EXPECT_EQ(fx.effect.index(1)->damage.iDamage, 1);
  EXPECT_EQ(fx.effect.index(2)->damage.iDamage, 3);
}

TEST(SkillEffect, MovementsReportTheirEnds) {
  SkillEffect fx;
  fx.AddCharge({Point(1, 1), Point(2, 1), Point(3, 1)}, NO_DELAY);
  fx.AddDamage(SpaceDamage(Point(3, 1), 1));
  // An empty path still adds an event, which becomes the third in the list.
  fx.AddMove({}, FULL_DELAY);
  const EffectEvent& charge = *fx.effect.index(1);
  EXPECT_TRUE(charge.IsMovement());
  EXPECT_EQ(charge.MoveStart(), Point(1, 1));
  EXPECT_EQ(charge.MoveEnd(), Point(3, 1));
  EXPECT_FALSE(fx.effect.index(2)->IsMovement());
  // Asking a non-movement for its ends is allowed and gives kNoTile.
  EXPECT_EQ(fx.effect.index(2)->MoveStart(), kNoTile);
  // An empty path moves nobody and lies off the board.
  EXPECT_EQ(fx.effect.index(3)->tile(), kNoTile);
  EXPECT_EQ(fx.effect.index(3)->MoveEnd(), kNoTile);
}

// In C++ a bad position quietly gives a null pointer, so callers have to check. Position 0 is as
// invalid as one past the end.
TEST(SkillEffect, ListsCountFromOneAndGiveNullOutOfRange) {
  SkillEffect fx;
  EXPECT_EQ(fx.effect.back(), nullptr);
  fx.AddDelay(1);
  EXPECT_EQ(fx.effect.index(0), nullptr);
  EXPECT_EQ(fx.effect.index(2), nullptr);
  EXPECT_EQ(fx.effect.back(), fx.effect.index(1));
}

// A script holds the entry as an object and may go on changing it. The damage goes from 1 to 4 to
// 7 around the two adds, and the effect must show 1 and 4, never 7.
TEST_F(ValuesTest, ScriptAddersCopyTheEntry) {
  Value fx = call("SkillEffect", {});
  Value d = call("SpaceDamage", {Value(Point(2, 2)), Value(1)});
  method(fx, "AddDamage", {d});
  set_field(d, "iDamage", 4);
  method(fx, "AddQueuedDamage", {d});
  set_field(d, "iDamage", 7);
  EXPECT_EQ(fx.as<SkillEffect>()->dump(), "damage (2,2) iDamage=1\nqueued damage (2,2) iDamage=4\n");
  EXPECT_TRUE(w.log_lines().empty());
}

// The two halves must stay in step: a call added to one needs its twin in the other, in the same
// order. Comparing dumps means an argument is only covered as far as the dump prints it.
TEST_F(ValuesTest, ScriptAdderFormsMatchTheCppOnes) {
  Value fx = call("SkillEffect", {});
  Value d = call("SpaceDamage", {Value(Point(3, 3)), Value(2)});
  Value path = call("PointList", {});
  method(path, "push_back", {Value(Point(0, 0))});
  method(path, "push_back", {Value(Point(0, 1))});
  method(fx, "AddArtillery", {d, Value("shell")});
  // The same name takes two forms, told apart by whether the first argument is an entry or a start
  // point.
  method(fx, "AddArtillery", {Value(Point(1, 1)), d, Value("shell"), Value(FULL_DELAY)});
  method(fx, "AddQueuedProjectile", {d, Value("shot")});
  method(fx, "AddMelee", {Value(Point(3, 4)), d});
  method(fx, "AddMove", {path, Value(FULL_DELAY)});
  method(fx, "AddLeap", {Value(Point(0, 0)), Value(Point(2, 2)), Value(0.25)});
  // A path may be a plain table of points as well as a PointList.
  method(fx, "AddQueuedMove", {list_of({Point(5, 5), Point(5, 6)}),
                               Value(FULL_DELAY)});
  method(fx, "AddBurst", {Value(Point(1, 1)), Value("Emitter_Burst_$tile"), Value(DIR_NONE)});
  method(fx, "AddAnimation", {Value(Point(1, 1)), Value("ExploArt1")});
  method(fx, "AddBounce", {Value(Point(1, 1)), Value(3)});

  SkillEffect expected;
  SpaceDamage e(Point(3, 3), 2);
  expected.AddArtillery(e, "shell");
  expected.AddArtillery(Point(1, 1), e, "shell", FULL_DELAY);
  expected.AddQueuedProjectile(e, "shot");
  expected.AddMelee(Point(3, 4), e);
  expected.AddMove({Point(0, 0), Point(0, 1)}, FULL_DELAY);
  expected.AddLeap(Point(0, 0), Point(2, 2), 0.25);
  expected.AddQueuedMove({Point(5, 5), Point(5, 6)}, FULL_DELAY);
  expected.AddBurst(Point(1, 1), "Emitter_Burst_$tile", DIR_NONE);
  expected.AddAnimation(Point(1, 1), "ExploArt1");
  expected.AddBounce(Point(1, 1), 3);
  EXPECT_EQ(fx.as<SkillEffect>()->dump(), expected.dump());
  EXPECT_TRUE(w.log_lines().empty());
}

TEST_F(ValuesTest, BadScriptAdderArgumentsLogAndAddNothing) {
  Value fx = call("SkillEffect", {});
  method(fx, "AddDamage", {Value(3)});
  method(fx, "AddMelee", {Value("here"), call("SpaceDamage", {})});
  method(fx, "AddMove", {Value(5)});
  // One bad entry rejects the whole path. The valid (1,1) before it must not end up in a shortened
  // move, which the emptiness check below confirms.
  method(fx, "AddMove", {list_of({Point(1, 1), 7})});
  EXPECT_TRUE(fx.as<SkillEffect>()->empty());
  EXPECT_TRUE(logged("SkillEffect:AddDamage: bad argument #1 (SpaceDamage expected, got number)"));
  EXPECT_TRUE(logged("SkillEffect:AddMelee: bad argument #1 (Point expected, got string)"));
  EXPECT_TRUE(logged("SkillEffect:AddMove: PointList expected, got number"));
  EXPECT_TRUE(logged("entry 2 of the path is not a Point"));
  // Calling an unknown method logs a message and lets the test go on.
  method(fx, "AddNothing", {});
  EXPECT_TRUE(logged("SkillEffect::AddNothing does not exist"));
}

TEST_F(ValuesTest, ScriptListsReadAndChangeEventsInPlace) {
  Value fxv = call("SkillEffect", {});
  method(fxv, "AddDamage", {call("SpaceDamage", {Value(Point(1, 1)), Value(2)})});
  // Scripts may give a charge as two points in place of a path. The event still reports both ends.
  method(fxv, "AddCharge", {Value(Point(0, 1)), Value(Point(1, 1)), Value(NO_DELAY)});
  Value list = field(fxv, "effect");
  EXPECT_EQ(method(list, "size"), Value(2));
  EXPECT_EQ(method(list, "empty"), Value(false));
  EXPECT_EQ(method(field(fxv, "q_effect"), "empty"), Value(true));

  Value first = method(list, "index", {Value(1)});
  EXPECT_EQ(field(first, "iDamage"), Value(2));
  EXPECT_EQ(field(first, "loc"), Value(Point(1, 1)));
  EXPECT_EQ(method(first, "IsMovement"), Value(false));
  // The event is a view and not a copy, so the write has to show in the C++ effect.
  set_field(first, "bKO_Effect", true);
  EXPECT_TRUE(fxv.as<SkillEffect>()->effect.index(1)->damage.bKO_Effect);

  Value last = method(list, "back");
  EXPECT_EQ(method(last, "IsMovement"), Value(true));
  EXPECT_EQ(method(last, "MoveStart"), Value(Point(0, 1)));
  EXPECT_EQ(method(last, "MoveEnd"), Value(Point(1, 1)));

  // An event from a list is an entry too.
  method(fxv, "AddQueuedDamage", {first});
  EXPECT_EQ(fxv.as<SkillEffect>()->q_effect.index(1)->damage.iDamage, 2);
  EXPECT_TRUE(w.log_lines().empty());
}

TEST_F(ValuesTest, ScriptListOutOfRangeLogsAndGivesNil) {
  Value fxv = call("SkillEffect", {});
  Value list = field(fxv, "q_effect");
  EXPECT_TRUE(method(list, "back").is_nil());
  EXPECT_TRUE(method(list, "index", {Value(1)}).is_nil());
  EXPECT_TRUE(logged("EffectList:back: the list is empty"));
  // For an empty list the message names the range as 1..0, since the upper end is the size.
  EXPECT_TRUE(logged("EffectList:index: position 1 out of range 1..0"));
}

TEST_F(ValuesTest, EventViewOfAClearedListLogsInsteadOfReadingFreedMemory) {
  Value fxv = call("SkillEffect", {});
  method(fxv, "AddDelay", {Value(1)});
  Value ev = method(field(fxv, "effect"), "back");
  // Cleared from C++ while the script still holds the event, so the view has to find out for
  // itself that its event is gone.
  fxv.as<SkillEffect>()->effect.clear();
  EXPECT_TRUE(field(ev, "fDelay").is_nil());
  EXPECT_TRUE(logged("no longer in its effect"));
}

TEST_F(ValuesTest, AnUnsharedEffectRefusesListViews) {
  SkillEffect local;
  local.AddDelay(1);
  // An effect on the stack is not kept alive by references, so a list view could outlive it. It
  // gives nil and logs, and its events stay as they were.
  EXPECT_TRUE(local.get(w, core::Str::intern("effect")).is_nil());
  EXPECT_TRUE(logged("only a shared effect hands out its lists"));
  EXPECT_EQ(local.effect.size(), 1);
}

TEST_F(ValuesTest, EffectOwnerAndOriginByName) {
  Value fxv = call("SkillEffect", {});
  EXPECT_EQ(field(fxv, "iOwner"), Value(-1));
  EXPECT_TRUE(set_field(fxv, "iOwner", constant("ENV_EFFECT")));
  EXPECT_TRUE(set_field(fxv, "piOrigin", Point(2, 7)));
  EXPECT_EQ(fxv.as<SkillEffect>()->iOwner, ENV_EFFECT);
  EXPECT_EQ(field(fxv, "piOrigin"), Value(Point(2, 7)));
  // The list can be read as a field but not replaced, so the write is refused.
  EXPECT_FALSE(set_field(fxv, "effect", 1));
}

}  // namespace
}  // namespace host
