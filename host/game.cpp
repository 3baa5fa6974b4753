/*
 * Connects the game and power objects to scripts. Each class builds one method table on first use,
 * and its `call` looks script names up there. Most entries bind member functions directly, while
 * adding an objective goes through a hand-written adapter because its argument layout varies. A
 * corp record is handed over as a table of its three names and traits.
 */
#include "host/game.h"

#include "core/table.h"
#include "core/world.h"
#include "host/object_binding.h"

namespace host {

namespace {

int int_arg(const core::Value& v) { return v.integer(); }

// Nil becomes an empty string instead of whatever text `to_string` gives for it.
std::string text_arg(const core::Value& v) { return v.is_nil() ? std::string() : v.to_string(); }

// The three script forms of AddObjective. The parameter form is told apart by
// its length (six or seven arguments) or by a text in second place, where
// the other forms have a status number.
core::Value add_objective(core::World& w, Game& game, core::Args a) {
  // The id is required: without a text in first place the call is logged and no objective is
  // added.
  if (a.empty() || !a[0].is_text()) {
    w.log("Game:AddObjective: the first argument must be an objective text id");
    return {};
  }
  ObjectiveLine line;
  line.id = std::string(a[0].text());
  // Positions past the end yield `kNoValue`, so the code below can index freely in short calls.
  auto at = [&](size_t i) -> const core::Value& {
    return i < a.size() ? a[i] : core::kNoValue;
  };
  size_t next = 1;
  // `next` is the position of the status. A call ("Id", 0, 1) keeps it at 1, so status is 0 and
  // category 1. A call ("Id", "A", "B", 0, 1) moves it to 3, with "A" and "B" as parameters. The
  // length test also catches parameters that are not texts.
  if (a.size() >= 6 || at(1).is_text()) {
    line.has_params = true;
    line.param1 = text_arg(at(1));
    line.param2 = text_arg(at(2));
    next = 3;
  }
  line.status = int_arg(at(next));
  // Unlike the other numbers, a nil category keeps the default set by ObjectiveLine.
  if (!at(next + 1).is_nil()) line.category = int_arg(at(next + 1));
  line.value = int_arg(at(next + 2));
  line.lost = int_arg(at(next + 3));
  game.AddObjective(line);
  return {};
}

}  // namespace

const MethodTable& Power::script_methods() {
  // A function-local static is built once, on the first call, and shared by all Power objects.
  static const MethodTable table = [] {
    MethodTable t;
    Bind<Power>(t).method<&Power::GetValue>("GetValue").method<&Power::GetMax>("GetMax");
    return t;
  }();
  return table;
}

core::Value Power::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  return script_methods().call(w, *this, name, args, found);
}

std::string Power::describe() const { return "Power " + std::to_string(value_) + "/" + std::to_string(max_); }

core::Value to_script(core::World&, const Corp& corp) {
  return core::Value(core::make<core::Table>(std::initializer_list<std::pair<core::Key, core::Value>>{
      {"bark_name", corp.bark_name}, {"ceo_name", corp.ceo_name}, {"ceo_personality", corp.ceo_personality}}));
}

const MethodTable& Game::script_methods() {
  static const MethodTable table = [] {
    MethodTable t;
    // The quoted names are what scripts call, so changing one breaks its callers. The `raw` entry
    // receives the argument list unconverted.
    Bind<Game>(t)
        .method<&Game::GetSector>("GetSector")
        .method<&Game::GetTurnCount>("GetTurnCount")
        .method<&Game::GetTeamTurn>("GetTeamTurn")
        .method<&Game::GetPower>("GetPower")
        .method<&Game::GetSquad>("GetSquad")
        .method<&Game::GetCorp>("GetCorp")
        .method<&Game::GetEventCount>("GetEventCount")
        .method<&Game::IsMechClass>("IsMechClass")
        .method<&Game::IsIslandUnlocked>("IsIslandUnlocked")
        .method<&Game::TriggerSound>("TriggerSound")
        .raw("AddObjective", add_objective)
        .method<&Game::AddTutorial>("AddTutorial")
        .method<&Game::AddTip>("AddTip")
        .method<&Game::AddPermaTip>("AddPermaTip")
        .method<&Game::AddInterfaceTip>("AddInterfaceTip")
        .method<&Game::AddVerticalInterfaceTip>("AddVerticalInterfaceTip")
        .method<&Game::ClearTips>("ClearTips")
        .method<&Game::IsTip>("IsTip")
        .method<&Game::BlockNextTurn>("BlockNextTurn")
        .method<&Game::ModifyPowerGrid>("ModifyPowerGrid")
        .method<&Game::GetPawn>("GetPawn")
        .method<&Game::GetRandomVoice>("GetRandomVoice")
        .method<&Game::GetAnotherVoice>("GetAnotherVoice")
        .method<&Game::IsVoicePopup>("IsVoicePopup")
        .method<&Game::AddVoicePopup>("AddVoicePopup")
        .method<&Game::GetSavedCorp>("GetSavedCorp");
    return t;
  }();
  return table;
}

core::Value Game::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  return script_methods().call(w, *this, name, args, found);
}

}  // namespace host
