// `scripts/personalities/dialogs`: the voice event table, and the way from an
// event to popups: odds, speakers, a line per speaker, its tags filled.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "host/constants.h"
#include "host/services.h"
#include "host/voice_values.h"
#include "scripts/personalities/dialogs.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/personalities/personalities.h"
#include "scripts/prelude.h"
#include "scripts/text.h"

namespace rules {

namespace {

// Names of the fields and methods that the functions below look up on host values and tables.
const Key kGame("Game"), kId("id"), kPawn1("pawn1"), kPawn2("pawn2");
const Key kMain("main"), kTarget("target"), kOther("other"), kSelf("self");
const Key kTimetravel("timetravel"), kNativeLanguage("nativeLanguage"), kNativeText("nativeText"), kText("text"),
    kPawnField("pawn");
const Key kCeoPersonality("ceo_personality"), kCeoName("ceo_name"), kBarkName("bark_name");
const Key kGetRandomVoice("GetRandomVoice"), kGetAnotherVoice("GetAnotherVoice"), kIsVoicePopup("IsVoicePopup"),
    kAddVoicePopup("AddVoicePopup"), kGetCorp("GetCorp"), kGetSquad("GetSquad"), kGetSavedCorp("GetSavedCorp"),
    kGetPawn("GetPawn"), kGetId("GetId"), kIsDead("IsDead"), kGetPersonality("GetPersonality"),
    kGetPilotLanguage("GetPilotLanguage"), kGetMechName("GetMechName"), kGetPilotName("GetPilotName");

// One segment: the line event of each role it names (empty: not named).
struct Segment {
  // One view for each possible speaker. TriggerVoiceEvent speaks the non-empty ones in this order,
  // so within a segment main comes before other.
  std::string_view main, target, other, ceo;
};
Segment M(std::string_view e) { return {e, {}, {}, {}}; }
// The speaker called other is settled only when the event fires, and may turn out to be the CEO.
Segment O(std::string_view e) { return {{}, {}, e, {}}; }
// An alternative: one segment, or a dialog of segments spoken in order.
using Alternative = std::vector<Segment>;

struct VoiceEntry {
  std::string_view id;
  // Compared with a roll from random_int(100). 100 also lets the event through while another popup
  // is up.
  int odds;
  // Exactly one alternative is drawn per event. An empty list means the id itself is the line
  // event.
  std::vector<Alternative> alternatives;
};

// Built on the first call and constant afterwards, so pointers from find_entry stay valid. The
// views in it point at string literals, which outlive the table.
const std::vector<VoiceEntry>& ve_info() {
  static const std::vector<VoiceEntry> table = [] {
    // The outer braces hold alternatives, the inner ones segments. VekKilled has two alternatives
    // of one segment, so either main or other speaks; PodDetected has one alternative of two
    // segments, so main speaks and other answers.
    std::vector<VoiceEntry> t = {
        {"VekKilled", 20, {{M("VekKilled_Self")}, {O("VekKilled_Obs")}}},
        {"BotKilled", 20, {{M("BotKilled_Self")}, {O("BotKilled_Obs")}}},
        {"VekKilled_Enemy", 50, {{O("VekKilled_Vek")}}},
        {"DoubleVekKill", 50, {{M("DoubleVekKill_Self")}, {O("DoubleVekKill_Obs")}}},
        {"DoubleVekKill_Enemy", 50, {{O("DoubleVekKill_Vek")}}},
        {"BldgDamaged", 75, {{M("Bldg_Destroyed_Self")}, {O("Bldg_Destroyed_Obs")}}},
        {"BldgDamaged_Enemy", 50, {{O("Bldg_Destroyed_Vek")}}},
        {"MntDestroyed", 25, {{M("MntDestroyed_Self")}, {O("MntDestroyed_Obs")}}},
        {"MntDestroyed_Enemy", 25, {{O("MntDestroyed_Vek")}}},
        {"Mech_WebBlocked", 100, {{M("Mech_Webbed")}}},
        {"Gamestart_Alien", 100, {{M("Gamestart"), O("Ombrel_Start")}}},
        {"PodDetected", 100, {{M("PodIncoming"), O("PodResponse")}}},
        {"PodDestroyed", 100, {{O("PodDestroyed_Obs")}}},
        {"PodCollected", 100, {{M("PodCollected_Self")}}},
        {"Pilot_Level", 100, {{M("Pilot_Level_Self")}, {O("Pilot_Level_Obs")}}},
        {"Gameover", 100, {{M("Gameover_Start"), O("Gameover_Response")}}},
        {"PilotDeath", 100, {{M("Death_Main")}, {O("Death_Response")}}},
        {"PilotDeath_Hospital", 100, {{O("Death_Response_Medical")}}},
        {"PilotDeath_AI", 100, {{O("Death_Response_AI")}}},
    };
    // Events that are their own line, spoken by the event's first pawn.
    const std::pair<int, std::vector<std::string_view>> plain[] = {
        {100, {"Bldg_Resisted", "PowerCritical", "Mission_Civilians_Start"}},
        {75, {"Mech_Repaired", "MissionEnd_Dead", "Mission_SnowStorm_FrozenMech"}},
        {50,
         {"Mech_Webbed", "Mech_ShieldDown", "Vek_Drown", "Vek_Fall", "MissionEnd_Retreat",
          "Mission_Civilians_OutOfGas", "Mission_Civilians_Drive"}},
        {35, {"Vek_Frozen"}},
        {30,
         {"Mission_Freeze_Mines_Vek", "Mission_Mines_Vek", "Mission_Satellite_Imminent", "Mission_Satellite_Launch",
          "Mission_Cataclysm_Falling", "Mission_Terraform_Attacks", "Mission_Airstrike_Incoming",
          "Mission_Lightning_Strike_Vek", "Mission_Factory_Spawning", "Mission_Reactivation_Thawed",
          "Mission_SnowStorm_FrozenVek", "Mission_Disposal_Activated", "Mission_Barrels_Destroyed",
          "Mission_Teleporter_Mech", "Mission_Belt_Mech", "Mission_Wind_Mech", "Mission_Trapped_Triggered"}},
        {20, {"Mech_Shielded", "Emerge_FailedMech"}},
        {10, {"Vek_Smoke", "Pilot_Selected", "Pilot_Undo", "Pilot_Moved"}},
        {3, {"Emerge_Detected", "Emerge_FailedVek", "Emerge_Success"}},
    };
    // The empty alternatives make TriggerVoiceEvent hand the id straight to AddVoicePopup, without
    // casting another speaker.
    for (const auto& [odds, ids] : plain)
      for (std::string_view id : ids) t.push_back({id, odds, {}});
    return t;
  }();
  return table;
}

// A null result is no error: TriggerVoiceEvent then speaks the id as a line event, with no odds
// applied.
const VoiceEntry* find_entry(std::string_view id) {
  for (const VoiceEntry& e : ve_info())
    if (e.id == id) return &e;
  return nullptr;
}

// A field of a host value or a table, by name.
Value field_of(World& w, const Value& v, Str* key) {
  // A value that is neither object nor table gives nil, so a lookup on a missing corporation or
  // cast ends as an empty text or id -1 in text_of and id_of.
  if (core::Object* o = v.object()) return o->get(w, key);
  if (Table* t = v.table()) return t->get(key);
  return {};
}
void set_field(World& w, const Value& v, Str* key, const Value& x) {
  if (core::Object* o = v.object())
    o->set(w, key, x);
  else if (Table* t = v.table())
    t->set(Value(key), x);
}

Value game(World& w) { return w.global(kGame); }
Value game_call(World& w, Str* name, std::initializer_list<Value> args = {}) {
  return w.method(game(w), name, args);
}
// -1 stands for "no pawn" throughout this code, so a nil or mistyped id falls into that case.
int id_of(const Value& v, int fallback = -1) { return v.is_number() ? v.integer() : fallback; }
std::string text_of(const Value& v) { return v.is_text() ? std::string(v.text()) : std::string(); }

// Words of a name are runs of Unicode letters and numbers; marks (accents,
// vowel signs) belong to the word they follow. Anything else, a typographic
// dash included, and bytes that are no UTF-8 separate words.
struct WordRange {
  // Both ends are inclusive. The ranges must be sorted by first and must not overlap, because
  // kind_of tests a single candidate.
  char32_t first, last;
  int word;  // 1 letter or number, 0 mark
};
constexpr WordRange kWordRanges[] = {
#include "scripts/personalities/word_ranges.inc"
};

enum class CharKind { Other, Word, Mark };

CharKind kind_of(char32_t c) {
  // ASCII is settled here without the table. Apostrophes, hyphens and full stops count as Other
  // and so split words.
  if (c < 0x80) {
    const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return ascii ? CharKind::Word : CharKind::Other;
  }
  // Finds the first range that starts after c; the one before it is the only range that can hold
  // c. With ranges 10-20 and 30-40, c = 25 finds the second, steps back to the first, and fails
  // because 25 > 20.
  auto it = std::upper_bound(std::begin(kWordRanges), std::end(kWordRanges), c,
                             [](char32_t v, const WordRange& r) { return v < r.first; });
  // c lies below every range, and stepping back would leave the array.
  if (it == std::begin(kWordRanges)) return CharKind::Other;
  --it;
  if (c > it->last) return CharKind::Other;
  return it->word ? CharKind::Word : CharKind::Mark;
}

// One code point from s at i and its length in bytes; a byte that starts no
// well-formed sequence gives length 1 and kNoChar.
constexpr char32_t kNoChar = 0xFFFFFFFF;
char32_t decode_utf8(std::string_view s, size_t i, size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // Set before any check, so each failing return still consumes one byte and words_of keeps moving
  // forward.
  len = 1;
  if (b0 < 0x80) return b0;
  // n is the sequence length told by the lead byte. 0x80 to 0xC1 give 0: they are continuation
  // bytes, or leads that could only begin overlong two-byte forms.
  int n = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return kNoChar;
  // Strips the length bits from the lead byte; each later byte adds six bits. For C3 A9, n is 2,
  // C3 & 1F is 3, and (3 << 6) | 29 gives E9.
  char32_t c = b0 & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return kNoChar;
    c = (c << 6) | (b & 0x3F);
  }
  // The smallest code point that needs n bytes, which catches overlong forms: E0 80 AF decodes to
  // 2F, below 0x800, and is refused. Surrogates and values above 10FFFF are refused as well.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNoChar;
  len = static_cast<size_t>(n);
  return c;
}

// "One Two-Three" gives One, Two and Three. A text without letters or numbers gives an empty list,
// which callers must check before using front or back.
std::vector<std::string> words_of(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  bool in_word = false;
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    const char32_t c = decode_utf8(s, i, len);
    const CharKind k = c == kNoChar ? CharKind::Other : kind_of(c);
    // A mark continues a word but cannot begin one, so a stray accent after a space is treated as
    // a separator.
    const bool part = k == CharKind::Word || (k == CharKind::Mark && in_word);
    if (part && !in_word) start = i;
    if (!part && in_word) out.emplace_back(s.substr(start, i - start));
    in_word = part;
    i += len;
  }
  // A word that runs to the end of the text meets no separator to close it.
  if (in_word) out.emplace_back(s.substr(start));
  return out;
}

constexpr std::array<std::string_view, 4> kRoles = {"main", "target", "other", "self"};

// A role counts as named if it is a key with a non-nil value or an entry of the list part; a null
// table names every role.
bool names_role(const Table* names, std::string_view role) {
  if (!names) return true;
  if (!names->get(role).is_nil()) return true;
  for (const Value& v : names->list())
    if (v.text() == role) return true;
  return false;
}

}  // namespace

// Collects the known tags with their values, then replaces them in one pass. A tag without a value
// source stays in the text with its "#", and AddVoicePopup relies on that to reject the line.
std::string ParseVoiceText(World& w, const std::string& text, const Table* names, const Value& corp,
                           const Value& cast) {
  // Saves all the host calls below for plain lines.
  if (text.find('#') == std::string::npos) return text;
  const std::string bark = text_of(field_of(w, corp, kBarkName));
  // "#corporation" contains "#corp", so this covers both tags. The text goes back wholly unfilled,
  // other tags included.
  if (bark.empty() && text.find("#corp") != std::string::npos) return text;

  std::vector<std::pair<std::string, std::string>> tags;
  for (std::string_view role : kRoles) {
    if (!names_role(names, role)) continue;
    Value id = field_of(w, cast, Str::intern(role));
    // Without an id or a pawn the role gets no tags at all, so its "#" marks survive in the
    // result.
    if (!id.is_number()) continue;
    Value pawn = game_call(w, kGetPawn, {id});
    if (pawn.is_nil()) continue;
    auto name = [&](int form) { return text_of(w.method(pawn, kGetPilotName, {Value(form)})); };
    const std::string r(role);
    tags.emplace_back(r + "_mech", text_of(w.method(pawn, kGetMechName, {})));
    tags.emplace_back(r + "_full", name(host::NAME_NORMAL));
    tags.emplace_back(r + "_first", name(host::NAME_FIRST));
    tags.emplace_back(r + "_second", name(host::NAME_SECOND));
    tags.emplace_back(r + "_last", name(host::NAME_SECOND));
    tags.emplace_back(r + "_reverse", name(host::NAME_REVERSE));
  }
  const std::string ceo = text_of(field_of(w, corp, kCeoName));
  std::vector<std::string> words = words_of(ceo);
  tags.emplace_back("ceo_full", ceo);
  // With no words in the name, ceo_first, ceo_last and ceo_second stay unknown, while ceo_full is
  // filled with whatever the name holds. A one-word name serves as first and last alike.
  if (!words.empty()) {
    tags.emplace_back("ceo_first", words.front());
    tags.emplace_back("ceo_last", words.back());
    tags.emplace_back("ceo_second", words.back());
  }
  tags.emplace_back("corporation", bark);
  tags.emplace_back("corp", bark);
  tags.emplace_back("squad", text_of(game_call(w, kGetSquad)));
  tags.emplace_back("saved_corp", text_of(game_call(w, kGetSavedCorp)));

  // One pass from the left: at each "#" the longest known tag is filled, and
  // what is inserted is not read again.
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '#') {
      out += text[i++];
      continue;
    }
    const std::pair<std::string, std::string>* best = nullptr;
    // The longest match matters because tags can be prefixes of others: for "#corporation" both
    // corp and corporation match, and taking corp would leave "oration" behind the name. A "#" at
    // the very end compares with an empty rest and matches nothing.
    for (const auto& t : tags)
      if (text.compare(i + 1, t.first.size(), t.first) == 0 && (!best || t.first.size() > best->first.size()))
        best = &t;
    // An unknown tag keeps its "#" and is copied through as ordinary text.
    if (!best) {
      out += text[i++];
      continue;
    }
    out += best->second;
    // Moves on in the source text only, so a "#" inside an inserted name is never expanded.
    i += 1 + best->first.size();
  }
  return out;
}

// Builds the popup for one speaker and hands it to the game only in the last step, so every early
// return shows nothing.
void AddVoicePopup(World& w, const std::string& event, int id, Value cast) {
  log_text(w, "Adding voice popup for event " + event + " and id " + std::to_string(id));
  // Without a cast the speaker becomes main and the other roles are empty.
  if (!cast.is_table()) cast = Value(TableRef(new Table{{kMain, id}, {kTarget, -1}, {kOther, -1}}));
  // Must come before the tags are filled: the "#self_" tags read this id, and a cast made by
  // TriggerVoiceEvent arrives with self at -1.
  set_field(w, cast, kSelf, Value(id));

  auto popup = core::make<host::VoicePopup>();
  popup->set(w, kTimetravel, Value(event == "TimeTravel_Win" || event == "TimeTravel_Loss"));

  Value corp = game_call(w, kGetCorp);
  std::string personality;
  int language = 0;
  // The CEO's personality comes from the corporation instead of a pawn, and the language stays 0.
  if (id == host::PAWN_ID_CEO) {
    personality = text_of(field_of(w, corp, kCeoPersonality));
  } else {
    Value pawn = game_call(w, kGetPawn, {Value(id)});
    if (pawn.is_nil()) {
      log_text(w, "No voice popup for " + event + ": no pawn with id " + std::to_string(id));
      return;
    }
    // Dead pilots are silent except in these events. The test sees line events, so the PilotDeath
    // row passes as Death_Main or Death_Response, while Death_Response_Medical gets no exception.
    if (w.method(pawn, kIsDead, {}).truthy() && event != "PilotDeath" && event != "Death_Main" &&
        event != "Death_Response")
      return;
    personality = text_of(w.method(pawn, kGetPersonality, {}));
    language = w.method(pawn, kGetPilotLanguage, {}).integer();
  }
  popup->set(w, kNativeLanguage, Value(language));

  // A line that names the saved corporation needs one; draw another a few times.
  constexpr int kRedraws = 8;
  const bool saved_corp = !text_of(game_call(w, kGetSavedCorp)).empty();
  std::string line, native, text;
  // At most nine draws: the first and eight redraws. Both texts come from the same drawn line, so
  // they stay a pair; only the language 0 text is tested for the tag.
  for (int draw = 0; draw <= kRedraws; ++draw) {
    line = GetPilotDialog(w, personality, event);
    native = GetDialogText(w, line, language);
    text = GetDialogText(w, line, 0);
    if (saved_corp || text.find("#saved_corp") == std::string::npos) break;
  }
  // True only when the loop ran out of draws, since a usable line leaves it by the break.
  if (!saved_corp && text.find("#saved_corp") != std::string::npos) {
    log_text(w, "No voice popup for " + event + ": every line drawn names the saved corporation, and none is saved");
    return;
  }
  popup->set(w, kPawnField, Value(id));

  TableRef names(new Table{{kMain, "main"}, {kTarget, "target"}, {kOther, "other"}, {kSelf, "self"}});
  native = ParseVoiceText(w, native, names.get(), corp, cast);
  text = ParseVoiceText(w, text, names.get(), corp, cast);
  // One leftover "#" in either text drops the whole popup, so players never see a raw tag. This
  // also applies to a "#" that came in with an inserted name.
  if (native.find('#') != std::string::npos || text.find('#') != std::string::npos) {
    log_text(w, "No voice popup for " + event + ": a tag stayed unfilled in \"" + text + "\"");
    return;
  }
  popup->set(w, kNativeText, Value(native));
  popup->set(w, kText, Value(text));
  game_call(w, kAddVoicePopup, {Value(popup)});
}

// Settles who pawn1 is, writes it back to the event, then applies the odds, casts the roles and
// speaks one alternative.
void TriggerVoiceEvent(World& w, const Value& event, const Value& custom_odds) {
  const std::string id = text_of(field_of(w, event, kId));
  log_text(w, "Triggering voice id " + id);
  int pawn1 = id_of(field_of(w, event, kPawn1));
  const int pawn2 = id_of(field_of(w, event, kPawn2));

  Value taken;
  // No pawn was given: either the CEO speaks or the game supplies a random voice.
  if (pawn1 == -1) {
    if (w.host().random_bool(8))
      pawn1 = host::PAWN_ID_CEO;
    else
      taken = game_call(w, kGetRandomVoice);
  }
  // The nil test keeps a voice already drawn above from being replaced by a second draw.
  if (pawn1 == host::PAWN_ID_MECH && taken.is_nil()) taken = game_call(w, kGetRandomVoice);
  // If no voice was found, or its id is no number, pawn1 keeps its earlier value.
  if (!taken.is_nil()) pawn1 = id_of(w.method(taken, kGetId, {}), pawn1);
  // Whoever holds the event can read the chosen speaker from it afterwards.
  set_field(w, event, kPawn1, Value(pawn1));

  const VoiceEntry* entry = find_entry(id);
  // An id outside the table skips both the odds and the check for a popup already showing.
  if (!entry) {
    AddVoicePopup(w, id, pawn1, {});
    return;
  }
  int odds = entry->odds;
  // -1 or a value that is no number keeps the table's odds.
  if (custom_odds.is_number() && custom_odds.number() != -1) odds = custom_odds.integer();
  // Uses the odds after any override, so custom odds of 100 let even a rare event through while a
  // popup is up.
  if (odds != 100 && game_call(w, kIsVoicePopup).truthy()) return;
  // A roll equal to the odds still speaks: with odds 20, a roll of 20 goes on and 21 stops.
  if (odds < w.host().random_int(100)) return;
  if (entry->alternatives.empty()) {
    AddVoicePopup(w, id, pawn1, {});
    return;
  }

  const int main = pawn1, target = pawn2;
  const int o = id_of(game_call(w, kGetAnotherVoice, {Value(main), Value(target)}));
  const bool held = o != -1 && w.host().random_bool(4);
  // The CEO answers when no other voice is found, and sometimes even when one is. If the CEO is
  // already main this is ruled out, so he does not answer himself; other may then stay -1.
  const int other = (main != host::PAWN_ID_CEO && (o == -1 || held)) ? host::PAWN_ID_CEO : o;
  Value cast(TableRef(new Table{{kMain, main}, {kTarget, target}, {kOther, other}, {kSelf, -1}}));

  const auto& alts = entry->alternatives;
  // Counted from 1; a result outside the list falls back to the first alternative.
  int pick = w.host().random_int(static_cast<int>(alts.size())) + 1;
  if (pick < 1 || pick > static_cast<int>(alts.size())) pick = 1;
  for (const Segment& seg : alts[static_cast<size_t>(pick - 1)]) {
    const std::pair<std::string_view, int> spoken[] = {
        {seg.main, main}, {seg.target, target}, {seg.other, other}, {seg.ceo, host::PAWN_ID_CEO}};
    // Each named role gets its own popup, all built from the one cast, so the lines of a dialog
    // agree on who main, target and other are.
    for (const auto& [line_event, speaker] : spoken)
      if (!line_event.empty()) AddVoicePopup(w, std::string(line_event), speaker, cast);
  }
}

// Counts the plain events too, and builds the table if nothing has used it yet.
size_t voice_event_count() { return ve_info().size(); }

void load_personalities_dialogs(World& w) {
  w.def("PrepareVoiceEvent", [](World& w, std::string name, std::optional<int> pawn1, std::optional<int> pawn2,
                                Value custom_odds) {
    // An omitted pawn becomes -1; for pawn1, TriggerVoiceEvent then picks a speaker.
    Value event(core::make<host::VoiceEvent>(name, pawn1.value_or(-1), pawn2.value_or(-1)));
    // Called through the global name and not the C++ function, so a script that redefines
    // TriggerVoiceEvent is respected here.
    w.call(w.global("TriggerVoiceEvent"), {event, custom_odds});
  });
  w.def("TriggerVoiceEvent", [](World& w, Value event, Value custom_odds) {
    TriggerVoiceEvent(w, event, custom_odds);
  });
  w.def("AddVoicePopup", [](World& w, std::string event, int id, Value cast) { AddVoicePopup(w, event, id, cast); });
  w.def("ParseVoiceText", [](World& w, std::string text, Table* names, Value corp, Value cast) {
    return ParseVoiceText(w, text, names, corp, cast);
  });
}

}  // namespace rules
