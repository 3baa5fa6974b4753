// `scripts/text_achievements`: achievement titles, conditions and progress
// lines, keyed "Ach_<id>_Title", "_Text" and "_Progress" ("$1" the count so
// far), and the hangar's list of general achievements in five runs of five.
#include <array>
#include <string>

#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Holds the English achievement strings as constant rows and turns them into two global tables.
// load_text_achievements walks the rows once: a row's strings go into Achievement_Texts under keys
// built from its id, while the bare id is appended to Achievement_Generals. A reader of that list
// therefore has to add the prefix and suffix itself to reach the texts. Group titles share the
// text table under numbered keys and are tied to the rows by position alone.
struct Achievement {
  const char* id;
  const char* title;
  const char* text;
  // Only the running count is a placeholder; the goal is written out. Changing the 3 in "$1 of 3
  // islands" means changing the 3 in that row's text as well.
  const char* progress;  // null: nothing counted towards the goal
};

// The position of a title gives the number in its key, so the order here must match the order of
// the runs in kGenerals.
const char* const kGroups[] = {"Victories", "Metagame", "Island Challenges", "Pilot Challenges", "Challenge Runs"};

// In the hangar's order: five runs of five, one per group.
const Achievement kGenerals[] = {
    {"Global_Victory_Any", "Timeline Saved", "Win a game on any difficulty.", nullptr},
    {"Global_Victory_Hard", "Against All Odds", "Win a game on Hard difficulty.", nullptr},
    {"Global_Victory_Islands", "Island Hopper", "Win a game after securing 3 islands.", "$1 of 3 islands"},
    {"Global_Victory_Four", "Full Tour", "Win a game after securing all 4 islands.", "$1 of 4 islands"},
    {"Global_Victory_Complete", "Every Squad Home", "Win a game with 9 different squads.", "$1 of 9 squads"},
    {"Global_Meta_Unlock", "Open Roster", "Unlock every pilot.", nullptr},
    {"Global_Meta_Reputation", "Household Name", "Earn 50 Reputation in total across all games.",
     "$1 of 50 Reputation"},
    {"Global_Meta_Block", "Lid on the Hive", "Block 100 Vek from emerging across all games.", "$1 of 100 blocked"},
    {"Global_Meta_Rescue", "Safe Passage", "Save 100,000 civilians across all games.", "$1 of 100,000 civilians"},
    {"Global_Meta_Perfect", "Flawless Record", "Finish 10 islands without failing a single objective.", nullptr},
    {"Global_Island_Perfect", "Clean Sweep", "Complete every objective on an island.", nullptr},
    {"Global_Island_Building", "Not a Scratch", "Secure an island without a building taking damage.", nullptr},
    {"Global_Island_Mechs", "Pristine Hulls", "Secure an island without a Mech being destroyed.", nullptr},
    {"Global_Island_Power", "Overcharged", "End an island with a full Power Grid.", nullptr},
    {"Global_Island_Rep", "Crowd Favourite", "Earn 10 Reputation on a single island.", "$1 of 10 Reputation"},
    {"Global_Pilot_Max", "Top of the Class", "Raise a pilot to the highest level.", nullptr},
    {"Global_Pilot_Three", "Veteran Crew", "Have 3 pilots of the highest level in one squad.", "$1 of 3 pilots"},
    {"Global_Pilot_Unlocked", "Familiar Faces", "Bring 5 different pilots through a timeline breach.",
     "$1 of 5 pilots"},
    {"Global_Pilot_Final", "Last Stand Heroes", "Win the final battle without losing a pilot.", nullptr},
    {"Global_Pilot_Face", "Time Traveller", "Start a game with a pilot sent back from a lost timeline.", nullptr},
    {"Global_Challenge_Power", "Running on Fumes", "Win a game while never having more than 4 Grid Power.", nullptr},
    {"Global_Challenge_Mods", "Bare Metal", "Win a game without adding a single weapon upgrade.", nullptr},
    {"Global_Challenge_Pods", "Pod Collector", "Collect 5 Time Pods in one game.", "$1 of 5 pods"},
    {"Global_Challenge_Perfect", "Perfect Run", "Win a game without failing a single objective.", nullptr},
    {"Global_Challenge_New", "Fresh Recruits", "Win a game with a squad of 3 new pilots.", nullptr},
};
// 25 rows against 5 times 5 groups: a missing or extra row stops the build. Only the total is
// compared, so a row placed in another group's run still compiles.
static_assert(std::size(kGenerals) == 5 * std::size(kGroups));

}  // namespace

void load_text_achievements(World& w) {
  TableRef texts = core::new_table();
  // Keys count from 1 while g counts from 0: "Victories" is stored as Ach_General_1 and "Challenge
  // Runs" as Ach_General_5.
  for (size_t g = 0; g < std::size(kGroups); ++g)
    texts->set("Ach_General_" + std::to_string(g + 1), Value(kGroups[g]));
  TableRef generals = core::new_table();
  for (const Achievement& a : kGenerals) {
    const std::string key = std::string("Ach_") + a.id;
    texts->set(key + "_Title", Value(a.title));
    texts->set(key + "_Text", Value(a.text));
    // A null progress leaves the key out of the table altogether instead of storing an empty text,
    // so there is no Ach_Global_Victory_Any_Progress.
    if (a.progress) texts->set(key + "_Progress", Value(a.progress));
    // Pushed in row order, which carries the grouping: Global_Meta_Unlock is the sixth id, and (6
    // - 1) / 5 + 1 = 2 in whole numbers leads to Ach_General_2, "Metagame".
    generals->push(Value(a.id));
  }
  w.set_global(std::string_view("Achievement_Texts"), Value(texts));
  w.set_global(std::string_view("Achievement_Generals"), Value(generals));
}

}  // namespace rules
