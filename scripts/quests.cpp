// `scripts/quests`: the island quests, instances of `IslandQuest` keyed by
// the host's quest constants. The host asks for a quest's test, goal and
// text by its constant.
#include <string>

#include "core/function.h"
#include "scripts/prelude.h"
#include "host/constants.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/text.h"

namespace rules {

namespace {

const Key kGoal("Goal");
const Key kText("Text");
const Key kTest("Test");
const Key kGetText("GetText");
const Key kIslandQuests("IslandQuests");

// A row's goal does double duty: it is the number returned by getQuestGoal and the one put in
// place of VAL in the text.
struct QuestRow {
  int id;
  int goal;
  const char* text;  // shown as it is, not a text id
  const char* test;
};

// The goal of 0 for QUEST_OBJECTIVES makes GetText leave out the progress counter, and that text
// has no VAL to fill.
const QuestRow kQuests[] = {
    {host::QUEST_REPUTATION, 8, "Earn VAL or more Corporate Reputation.", "more"},
    {host::QUEST_BUILDINGS, 4, "Lose VAL or less total Grid Power.", "less"},
    {host::QUEST_MECH, 6, "Take VAL or less total Mech Damage", "less"},
    {host::QUEST_OBJECTIVES, 0, "Don't fail any Bonus Objective.", "less"},
    {host::QUEST_POWER, 3, "Earn VAL Grid Power or more.", "more"},
};

// The quest the host names by its constant (an instance passes as itself).
Table* find_quest(World& w, const Value& quest, const char* hook) {
  // A table is returned as it is, without a check that it really is a quest.
  if (Table* t = quest.table()) return t;
  Table* quests = w.global_table(kIslandQuests);
  Value q = quests ? quests->get(quest) : Value();
  // An unknown constant is logged under the hook's name and gives null, which each hook turns into
  // its own neutral answer: "less" or "more" becomes "", a goal becomes 0.
  if (!q.is_table()) w.log(std::string(hook) + ": no island quest " + quest.to_string());
  return q.table();
}

}  // namespace

void load_quests(World& w) {
  TableRef quest_class(new Table{{kGoal, Value(0)}, {kText, Value("")}, {kTest, Value("less")}});
  CreateClass(w, *quest_class);
  // Defined after CreateClass, so it replaces the generated getter of Text.
  quest_class->set(kGetText, Value(core::fn(
                                 [](World& w, Table& self, Value tracker) {
                                   // For the goal of 4 and a tracker of 2 the result reads "(2/4)
                                   // Lose 4 or less total Grid Power."
                                   double goal = self.get(kGoal).number();
                                   std::string goal_text = core::format_number(goal);
                                   std::string text = replace_all(self.get(kText).to_string(), "VAL", goal_text);
                                   if (goal == 0) return text;
                                   // This comes after the zero-goal return, so a quest without a
                                   // counter may be asked for its text with no tracker and logs
                                   // nothing.
                                   if (tracker.is_nil()) {
                                     w.log("IslandQuest:GetText: no tracker given, 0 shown");
                                     tracker = Value(0);
                                   }
                                   return "(" + tracker.to_string() + "/" + goal_text + ") " + text;
                                 },
                                 "GetText")));
  w.set_global(std::string_view("IslandQuest"), Value(quest_class));

  TableRef quests = core::new_table();
  for (const QuestRow& q : kQuests) {
    TableRef fields(new Table{{kGoal, Value(q.goal)}, {kText, Value(q.text)}, {kTest, Value(q.test)}});
    // Each quest derives from the class, which is how it finds GetText.
    quests->set(q.id, Value(New(w, quest_class, fields)));
  }
  w.set_global(kIslandQuests, Value(quests));

  w.def("getQuestType", [](World& w, Value quest) -> Value {
    Table* q = find_quest(w, quest, "getQuestType");
    return q ? q->get(kTest) : Value("");
  });
  w.def("getQuestGoal", [](World& w, Value quest) -> Value {
    Table* q = find_quest(w, quest, "getQuestGoal");
    return q ? q->get(kGoal) : Value(0);
  });
  w.def("getQuestText", [](World& w, Value quest, Value tracker) -> Value {
    Table* q = find_quest(w, quest, "getQuestText");
    // The call goes through the object's method, so a quest that sets its own GetText is honoured.
    return q ? w.method(Value(q), kGetText.str(), {tracker}) : Value("");
  });
}

}  // namespace rules
