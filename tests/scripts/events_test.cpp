/*
 * These tests turn event tables, as content writes them, into the host's events, choices,
 * requirements and effects. CreateChoiceEvent follows names to globals, picks from lists and
 * builds the choices, which can lead to further events. CreateEffect merges in a reward picked by
 * ListRandomizer and resolves words such as "high" through getAutoValue. Some tests call the C++
 * functions directly, others go through call() by global name, as a script would. Random draws are
 * queued before the call that uses them, and loops clear the log so that an earlier case cannot
 * satisfy a later check.
 */
#include "scripts/events.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "host/content_values.h"
#include "tests/scripts/content_fixture.h"

namespace rules {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using testing::ContentTest;

class EventsTest : public ContentTest {
 protected:
  // Builds a table that the returned Value keeps alive, so tables can be nested inside one
  // expression.
  static Value table(std::initializer_list<std::pair<core::Key, Value>> fields) {
    return Value(TableRef(new Table(fields)));
  }
  static Value list(std::initializer_list<Value> items) { return Value(TableRef(new Table(items))); }
  // Reads a field of the effect by name; a name the effect does not know gives nil, which the
  // merge test relies on.
  Value effect_field(const core::Ref<host::Effect>& e, const char* name) { return e->field(core::Str::intern(name)); }
};

// --- CreateChoiceEvent --------------------------------------------------------

TEST_F(EventsTest, NameThatIsNoGlobalIsAPlainTextEvent) {
  auto ev = CreateChoiceEvent(w_, Value("Event_Nothing_Text"));
  EXPECT_EQ(ev->text(), "Event_Nothing_Text");
  EXPECT_TRUE(ev->choices().empty());
  // Without an event table there is nothing to build an effect from, so the event has none at all,
  // rather than an empty one.
  EXPECT_EQ(ev->effect(), nullptr);
}

TEST_F(EventsTest, NameOfAGlobalBuildsThatGlobal) {
  w_.set_global(std::string_view("Event_Crash"), table({{"Start", "Event_Crash_Start"}, {"Choice_Text1", "Help"}}));
  // The alias names another global, so two lookups are needed to reach the table: Event_Alias,
  // then Event_Crash.
  w_.set_global(std::string_view("Event_Alias"), Value("Event_Crash"));
  auto ev = CreateChoiceEvent(w_, Value("Event_Alias"));
  EXPECT_EQ(ev->start_text(), Value("Event_Crash_Start"));
  ASSERT_EQ(ev->choices().size(), 1u);
}

TEST_F(EventsTest, InvalidEventLogsAndShowsTheError) {
  // Neither a number, a boolean nor nil can name or describe an event. The caller still gets an
  // event, with the error as its text, and need not check for null.
  for (Value bad : {Value(5), Value(true), Value()}) {
    w_.clear_log();
    auto ev = CreateChoiceEvent(w_, bad);
    EXPECT_EQ(ev->text(), "Parameter passed to CreateChoiceEvent was invalid.");
    EXPECT_TRUE(logged("Parameter passed to CreateChoiceEvent was invalid."));
  }
}

TEST_F(EventsTest, ChoicesStopAtTheFirstMissingNumber) {
  // Choices are read from 1 upwards until a Choice_Text is missing. With no number 2, the third is
  // not reached, so content must number its choices without gaps.
  auto ev = CreateChoiceEvent(w_, table({{"Choice_Text1", "One"}, {"Choice_Text3", "Three"}}));
  ASSERT_EQ(ev->choices().size(), 1u);
  EXPECT_EQ(ev->choices()[0]->field(core::Str::intern("text")), Value("One"));
}

TEST_F(EventsTest, EventTableFillsTheEventAndItsChoices) {
  Value event = table({
      {"Hidden_Results", true},
      {"Start", "Start_Text"},
      {"UniqueMech", "PunchMech"},
      {"money", "high"},
      {"Choice_Text1", "Go"},
      {"Choice_Hidden1", true},
      {"Choice_Effect1", "Follow_Up_Text"},
      {"Choice_Failed1", table({{"cores", -1}})},
      {"Choice_Req1", table({{"skill", "Pilot_Repair"}, {"level", 2}, {"Text", "Req_Text"}})},
      {"Choice_Text2", "Leave"},
  });
  // Called by its global name, the result comes back as a Value, and its fields are read as a
  // script would read them.
  Value ev = call("CreateChoiceEvent", {event});
  auto* e = ev.as<host::ChoiceEvent>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(field(ev, "hidden_effects"), Value(true));
  EXPECT_EQ(field(ev, "start_text"), Value("Start_Text"));
  EXPECT_EQ(field(ev, "unique_mech"), Value("PunchMech"));
  // The word "high" was resolved to 3 on its way into the effect.
  EXPECT_EQ(field(field(ev, "effect"), "money"), Value(3));
  ASSERT_EQ(field(ev, "choices").table()->length(), 2);

  Value go = field(ev, "choices").table()->get(1);
  EXPECT_EQ(field(go, "text"), Value("Go"));
  EXPECT_EQ(field(go, "bHidden"), Value(true));
  // A string as the choice's effect becomes an event of its own, here a plain text because no
  // global has that name.
  EXPECT_EQ(field(field(go, "choiceEvent"), "text"), Value("Follow_Up_Text"));
  // A table works the same way: the failure becomes an event whose effect carries the cores.
  EXPECT_EQ(field(field(field(go, "failEvent"), "effect"), "cores"), Value(-1));
  Value req = field(go, "req");
  EXPECT_EQ(field(req, "skill"), Value("Pilot_Repair"));
  // The requirement was given under "skill", which names it without making it required.
  EXPECT_EQ(field(req, "required"), Value(false));
  EXPECT_EQ(field(req, "level"), Value(2));
  EXPECT_EQ(field(req, "Text"), Value("Req_Text"));

  Value leave = field(ev, "choices").table()->get(2);
  // The second choice has only a text: the flag falls back to false, and the follow-up event and
  // the requirement stay nil.
  EXPECT_EQ(field(leave, "bHidden"), Value(false));
  EXPECT_TRUE(field(leave, "choiceEvent").is_nil());
  EXPECT_TRUE(field(leave, "req").is_nil());
}

TEST_F(EventsTest, RequiredWinsOverSkill) {
  // The "required" key supplies both the name and the flag, so the "A" under "skill" is dropped.
  auto req = CreateChoiceRequirement(*table({{"skill", "A"}, {"required", "B"}}).table());
  EXPECT_EQ(req->field(core::Str::intern("skill")), Value("B"));
  EXPECT_EQ(req->field(core::Str::intern("required")), Value(true));
}

TEST_F(EventsTest, ListOfEventsPicksOneAlternative) {
  host_->queue_int(1);  // random_element: index 1 + 1
  auto ev = CreateChoiceEvent(w_, list({Value("First_Text"), Value("Second_Text")}));
  EXPECT_EQ(ev->text(), "Second_Text");
}

TEST_F(EventsTest, EventsThatLeadBackToThemselvesStop) {
  w_.set_global(std::string_view("Loop_A"), Value("Loop_B"));
  w_.set_global(std::string_view("Loop_B"), Value("Loop_A"));
  w_.set_global(std::string_view("Loop_Self"), Value("Loop_Self"));
  // Loop_A comes round after two names, Loop_Self after one. Both must end in the error event, not
  // in endless recursion.
  for (const char* name : {"Loop_A", "Loop_Self"}) {
    w_.clear_log();
    auto ev = CreateChoiceEvent(w_, Value(name));
    EXPECT_EQ(ev->text(), "CreateChoiceEvent: the event leads back to itself.") << name;
    EXPECT_TRUE(logged("leads back to itself")) << name;
  }

  // A table whose choices lead to the table itself, directly and through a name.
  TableRef self(new Table{{"Choice_Text1", "Again"}, {"Choice_Text2", "Other"}});
  // The first choice leads back directly, the second through a global name and again on failure,
  // so the check has to work for tables as well as for names.
  self->set("Choice_Effect1", Value(self));
  self->set("Choice_Effect2", Value("Self_Event"));
  self->set("Choice_Failed2", Value(self));
  w_.set_global(std::string_view("Self_Event"), Value(self));
  w_.clear_log();
  auto ev = CreateChoiceEvent(w_, Value(self));
  // Only the inner event is replaced by the error; the outer one still gets both its choices.
  ASSERT_EQ(ev->choices().size(), 2u);
  Value again = ev->choices()[0]->field(core::Str::intern("choiceEvent"));
  EXPECT_EQ(again.as<host::ChoiceEvent>()->text(), "CreateChoiceEvent: the event leads back to itself.");
  EXPECT_TRUE(logged("leads back to itself"));
  // The table's own entries are still read once: it is not changed either.
  EXPECT_EQ(self->get("Choice_Effect1"), Value(self));
  // The table holds references to itself. Dropping them lets it be freed once the global and the
  // local reference are gone.
  for (const char* key : {"Choice_Effect1", "Choice_Effect2", "Choice_Failed2"}) self->set(key, Value());
}

TEST_F(EventsTest, LongChainsOfNamesAreCut) {
  // Chain_0 to Chain_59 each name the next one. Chain_60 is no global, so a walk that gets there
  // ends with it as plain text.
  for (int i = 0; i < 60; ++i)
    w_.set_global("Chain_" + std::to_string(i), Value("Chain_" + std::to_string(i + 1)));
  auto ev = CreateChoiceEvent(w_, Value("Chain_0"));
  EXPECT_TRUE(logged("events nest deeper than 32 levels"));
  // The cut leaves the name reached as the text. Only its beginning is checked, so the test does
  // not depend on where exactly the walk stops.
  EXPECT_EQ(ev->text().rfind("Chain_", 0), 0u);
  // A chain that ends inside the bound is followed to its end.
  auto end = CreateChoiceEvent(w_, Value("Chain_40"));
  // From Chain_40 it takes 20 steps, fewer than the 32 allowed.
  EXPECT_EQ(end->text(), "Chain_60");
}

// --- ListRandomizer -----------------------------------------------------------

TEST_F(EventsTest, OddsPickByRunningSum) {
  Value a = table({{"money", 1}}), b = table({{"money", 2}});
  TableRef two(new Table{a, b});
  // The odds are shares of 100 that are added up along the list: a roll of 0 to 29 picks a, and 30
  // to 99 picks b.
  two->set("Odds", list({30, 70}));
  TableRef short_odds(new Table{a, b});
  // One odds entry for two alternatives: a roll of 99 lies past the 30, but there is no further
  // entry to move on to, so b cannot be picked.
  short_odds->set("Odds", list({30}));
  struct Case {
    Table* list;
    int roll;
    Value expected;
  };
  const Case cases[] = {
      {two.get(), 0, a}, {two.get(), 29, a}, {two.get(), 30, b}, {two.get(), 99, b},
      {short_odds.get(), 0, a}, {short_odds.get(), 99, a},  // the last odds entry takes the rest
  };
  for (const Case& c : cases) {
    host_->queue_int(c.roll);
    EXPECT_EQ(ListRandomizer(w_, *c.list), c.expected) << c.roll;
  }
}

TEST_F(EventsTest, ListRandomizerEdges) {
  Value plain = table({{"money", 1}});
  // A table without list entries is not a choice of alternatives and is returned as it is, with no
  // draw queued.
  EXPECT_EQ(ListRandomizer(w_, *plain.table()), plain);

  TableRef empty_odds(new Table{Value("A"), Value("B")});
  // An Odds list that is present but empty gives no share to pick by. The first entry is returned
  // and the mistake is logged.
  empty_odds->set("Odds", list({}));
  EXPECT_EQ(ListRandomizer(w_, *empty_odds), Value("A"));
  EXPECT_TRUE(logged("If you're reading this, something went wrong with the randomizer"));

  // Without Odds the entries are equally likely. The draw counts from 0 and the list from 1, so 2
  // means the third entry.
  host_->queue_int(2);
  EXPECT_EQ(call("ListRandomizer", {list({"A", "B", "C"})}), Value("C"));
}

// --- Reward words ---------------------------------------------------------------

TEST_F(EventsTest, RewardWordsByKey) {
  // One key and word with the value they resolve to. A null log demands that the log stays empty,
  // so an unexpected message fails the case too.
  struct Case {
    const char* key;
    Value value;
    Value expected;
    const char* log;  // a part of the line logged, or null for none
  };
  const Value none;
  // A minus sign turns the word's value round, so "-cores" under money gives 15 where "cores"
  // gives -15. A word that fails gives 0 under money but nil under bones and cores, and its
  // message shows the word without the sign. Numbers pass through unchanged, whereas a number in
  // quotes, such as "5", is an unknown word under money. Weapon, pilot and keys that are no reward
  // keep their words as written.
  const Case cases[] = {
      {"money", Value("low"), Value(1), nullptr},
      {"money", Value("med"), Value(2), nullptr},
      {"money", Value("high"), Value(3), nullptr},
      {"money", Value("cost"), Value(INT_MAX), nullptr},
      {"money", Value("cores"), Value(-15), nullptr},
      {"money", Value("-med"), Value(-2), nullptr},
      {"money", Value("-low"), Value(-1), nullptr},
      {"money", Value("-cores"), Value(15), nullptr},
      {"money", Value(7), Value(7), nullptr},
      {"money", Value(-4), Value(-4), nullptr},
      {"money", Value("50%"), Value(0), "auto money request failed, parameters: amount = 50%"},
      {"money", Value("lots"), Value(0), "auto money request failed, parameters: amount = lots"},
      {"money", Value("5"), Value(0), "auto money request failed, parameters: amount = 5"},
      {"money", Value("-lots"), Value(0), "auto money request failed, parameters: amount = lots"},
      {"bones", Value("high"), Value(3), nullptr},
      {"bones", Value("-low"), Value(-1), nullptr},
      {"bones", Value(2), Value(2), nullptr},
      {"bones", Value("lots"), none, "auto bones request failed, parameters: amount = lots"},
      {"bones", Value("5.5%"), none, "auto bones request failed, parameters: amount = 5.5%"},
      {"bones", Value("%"), none, "auto bones request failed, parameters: amount = %"},
      {"bones", Value(" 5%"), none, "auto bones request failed, parameters: amount =  5%"},
      {"bones", Value("5%%"), none, "auto bones request failed, parameters: amount = 5%%"},
      {"cores", Value("med"), Value(2), nullptr},
      {"cores", Value(1), Value(1), nullptr},
      {"cores", Value("50%"), none, "auto cores request failed, parameters: amount = 50%"},
      {"cores", Value("cost"), none, "auto cores request failed, parameters: amount = cost"},
      {"cores", Value("-x"), none, "auto cores request failed, parameters: amount = x"},
      {"weapon", Value("Prime_Punchmech"), Value("Prime_Punchmech"), nullptr},
      {"weapon", Value("random"), Value("random"), nullptr},
      {"weapon", Value("low"), Value("low"), nullptr},
      {"weapon", Value("-Prime_Punchmech"), Value("-Prime_Punchmech"), nullptr},
      {"weapon", Value(3), Value(3), nullptr},
      {"stock", Value("infinite"), Value(INT_MAX), nullptr},
      {"stock", Value("-infinite"), Value(INT_MAX), nullptr},
      {"stock", Value("-3"), Value("-3"), nullptr},
      {"stock", Value(2), Value(2), nullptr},
      {"stock", Value("high"), Value("high"), nullptr},
      {"pilot", Value("high"), Value("high"), nullptr},
      {"pilot", Value("-med"), Value("-med"), nullptr},
      {"Start", Value("50%"), Value("50%"), nullptr},
  };
  for (const Case& c : cases) {
    // Needed for the check that a case logs nothing, which would otherwise see the lines of the
    // cases before it.
    w_.clear_log();
    Value got = call("getAutoValue", {Value(c.key), c.value});
    EXPECT_EQ(got, c.expected) << c.key << " " << c.value.to_string();
    if (c.log)
      EXPECT_TRUE(logged(c.log)) << c.key << " " << c.value.to_string();
    else
      EXPECT_TRUE(w_.log_lines().empty()) << c.key << " " << c.value.to_string();
  }
  EXPECT_EQ(host_->draws(), 0u);  // none of these is a chance
}

TEST_F(EventsTest, ChancesUnderBonesAndWeapon) {
  // One chance with the roll it meets and the value it must give.
  struct Case {
    const char* key;
    const char* value;
    int roll;
    Value expected;
  };
  // A chance succeeds when the roll is below the percentage: 49 passes 50% and 50 does not, so 0%
  // cannot succeed and 100% cannot fail with rolls from 0 to 99. Leading zeros are ignored, so
  // 007% passes with a 6. Under bones the result is 1 or 0, with the sign applied; under weapon it
  // is "random" or an empty string.
  const Case cases[] = {
      {"bones", "100%", 99, Value(1)},   {"bones", "100%", 0, Value(1)},  {"bones", "0%", 0, Value(0)},
      {"bones", "0%", 99, Value(0)},     {"bones", "50%", 49, Value(1)},  {"bones", "50%", 50, Value(0)},
      {"bones", "-50%", 10, Value(-1)},  {"bones", "007%", 6, Value(1)},  {"weapon", "0%", 0, Value("")},
      {"weapon", "100%", 99, Value("random")}, {"weapon", "30%", 29, Value("random")},
      {"weapon", "30%", 30, Value("")},
  };
  for (const Case& c : cases) {
    host_->queue_int(c.roll);
    EXPECT_EQ(getAutoValue(w_, Value(c.key), Value(c.value)), c.expected) << c.key << " " << c.value << " " << c.roll;
  }
  // A chance under another key is not rolled.
  EXPECT_EQ(getAutoValue(w_, Value("stock"), Value("50%")), Value("50%"));
}

TEST_F(EventsTest, SignedChanceUnderWeaponHasNoNegative) {
  // A roll of 0 would pass the 50%, but the result of a weapon chance is a word, which has no
  // negative. The result is nil, and the message keeps the sign.
  host_->queue_int(0);
  EXPECT_TRUE(getAutoValue(w_, Value("weapon"), Value("-50%")).is_nil());
  EXPECT_TRUE(logged("auto value request failed, parameters: key = weapon, amount = -50%"));
}

TEST_F(EventsTest, AutoPercentage) {
  // The boundary again: 24 is below 25 and succeeds, 25 itself does not.
  host_->queue_int(24);
  EXPECT_EQ(call("autoPercentage", {Value("25%")}), Value(true));
  host_->queue_int(25);
  EXPECT_EQ(call("autoPercentage", {Value("25%")}), Value(false));
  // An unreadable percentage returns false just like a missed chance, so only the log tells the
  // two apart.
  EXPECT_EQ(call("autoPercentage", {Value("x%")}), Value(false));
  EXPECT_TRUE(logged("auto percentage request failed, parameters: amount = x%"));
}

TEST_F(EventsTest, WeaponCost) {
  struct Case {
    Value value;
    Value expected;
  };
  // Three words have a price, and a number is its own price. Anything else gives nil, including
  // the "30" in quotes, because strings are not converted.
  const Case cases[] = {{Value("low"), Value(20)}, {Value("med"), Value(30)}, {Value("high"), Value(40)},
                        {Value(25), Value(25)},    {Value("cheap"), Value()}, {Value("30"), Value()}};
  for (const Case& c : cases) EXPECT_EQ(call("getAutoWeaponCost", {c.value}), c.expected) << c.value.to_string();
  EXPECT_TRUE(logged("auto weapon cost request failed, parameters: amount = cheap"));
}

// --- CreateEffect -------------------------------------------------------------------

TEST_F(EventsTest, PodCardBecomesAnEffect) {
  // The temporary table lives until the end of the full expression, so the reference stays valid
  // for the whole call.
  auto e = CreateEffect(w_, *table({{"weapon", "random"}, {"cores", 1}}).table());
  EXPECT_EQ(effect_field(e, "weapon"), Value("random"));
  EXPECT_EQ(effect_field(e, "cores"), Value(1));
  // Keys that the card does not give keep the effect's defaults, an empty string or 0.
  EXPECT_EQ(effect_field(e, "pilot"), Value(""));
  EXPECT_EQ(effect_field(e, "money"), Value(0));
}

TEST_F(EventsTest, RewardAlternativeIsMergedAndTheTableIsLeftAlone) {
  Value low = table({{"money", "low"}, {"bones", "high"}});
  Value high = table({{"money", "high"}, {"weapon", "Prime_Punchmech"}});
  TableRef rewards(new Table{low, high});
  // With these odds the roll of 50 queued below lies past the first 30 and picks the second
  // alternative.
  rewards->set("Odds", list({30, 70}));
  TableRef event(new Table{{"money", "med"}, {"Start", "Some_Text"}, {"pilot", "Pilot_Original"}});
  event->set("reward", Value(rewards));

  host_->queue_int(50);
  auto e = CreateEffect(w_, *event);
  EXPECT_EQ(effect_field(e, "money"), Value(3));  // the alternative's keys win
  EXPECT_EQ(effect_field(e, "weapon"), Value("Prime_Punchmech"));
  // The alternative has no pilot, so the event's own value remains.
  EXPECT_EQ(effect_field(e, "pilot"), Value("Pilot_Original"));
  // The bones belong to the alternative that was not picked.
  EXPECT_EQ(effect_field(e, "bones"), Value(0));
  EXPECT_TRUE(effect_field(e, "Start").is_nil());  // not a field of the effect
  EXPECT_TRUE(effect_field(e, "reward").is_nil());

  // The merge must not write into the content tables. The event keeps its own word and its full
  // reward list, so building it again can pick another alternative.
  EXPECT_EQ(event->get("money"), Value("med"));
  EXPECT_EQ(event->get("reward"), Value(rewards));
  EXPECT_EQ(high.table()->get("money"), Value("high"));

  // A single reward table is taken whole.
  auto single = CreateEffect(w_, *table({{"reward", table({{"cores", "low"}})}}).table());
  EXPECT_EQ(effect_field(single, "cores"), Value(1));
}

TEST_F(EventsTest, UnresolvedWordsDoNotReachTheEffect) {
  // Under cores and bones an unknown word resolves to nil, which leaves the field at its default.
  // Under money it resolves to 0 already, so the three fields end up alike.
  auto e = CreateEffect(w_, *table({{"cores", "lots"}, {"bones", "-nothing"}, {"money", "cheap"}}).table());
  EXPECT_EQ(effect_field(e, "cores"), Value(0));
  EXPECT_EQ(effect_field(e, "bones"), Value(0));
  EXPECT_EQ(effect_field(e, "money"), Value(0));
  EXPECT_TRUE(logged("auto cores request failed, parameters: amount = lots"));
  EXPECT_TRUE(logged("auto bones request failed, parameters: amount = nothing"));
  EXPECT_TRUE(logged("auto money request failed, parameters: amount = cheap"));
}

TEST_F(EventsTest, ValuesOfTheWrongKindAreRefusedByTheEffect) {
  // A number under weapon passes through getAutoValue unchanged, so it is the effect's own field
  // that refuses it. A reward that is no table is logged, and the effect is still built.
  auto e = CreateEffect(w_, *table({{"weapon", 5}, {"reward", "low"}}).table());
  EXPECT_EQ(effect_field(e, "weapon"), Value(""));
  EXPECT_TRUE(logged("CreateEffect: the effect's weapon cannot hold 5"));
  EXPECT_TRUE(logged("CreateEffect: the reward is not a table"));
}

TEST_F(EventsTest, HostConstructorsMakeEmptyValues) {
  Value e = call("Effect");
  EXPECT_EQ(field(e, "cores"), Value(0));
  // Setting a field reports success as a boolean, and an unknown name returns false.
  EXPECT_FALSE(e.object()->set(w_, core::Str::intern("power"), Value(1)));  // no such field
  EXPECT_TRUE(e.object()->set(w_, core::Str::intern("cores"), Value(2)));
  EXPECT_EQ(field(e, "cores"), Value(2));
  EXPECT_EQ(field(call("ChoiceEvent", {Value("Hello")}), "text"), Value("Hello"));
  EXPECT_EQ(field(call("Requirement"), "required"), Value(false));
  // Without a text the event starts empty; choices and an effect can then be added by method
  // calls, as a script does it.
  Value ev = call("ChoiceEvent");
  w_.method(ev, "AddChoice", {call("Choice")});
  w_.method(ev, "SetEffect", {e});
  EXPECT_EQ(field(ev, "choices").table()->length(), 1);
  EXPECT_EQ(field(field(ev, "effect"), "cores"), Value(2));
  // An argument of the wrong type is reported in the log, and the call still returns to the
  // caller.
  w_.method(ev, "AddChoice", {Value("not a choice")});
  EXPECT_TRUE(logged("ChoiceEvent:AddChoice expects a Choice"));
}

}  // namespace
}  // namespace rules
