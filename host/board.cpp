/*
 * Lets scripts call a Board by operation name. Board::call passes the name and arguments to one
 * table shared by all boards, whose entries either bind a member function directly or go through a
 * wrapper in the unnamed namespace. The wrappers serve operations whose arguments come in several
 * kinds: they test the type of each value and pick the matching Board overload. An argument of the
 * wrong kind is logged and answered with nil, false or kNoUnit instead of reaching the board.
 * Spawning by type name, or adding by type name in a zone, needs the PAWN_FACTORY global to be set
 * first.
 */
#include "host/board.h"

#include "core/world.h"
#include "host/object_binding.h"
#include "host/pawn_factory.h"
#include "host/space_damage.h"

namespace host {

namespace {

// `GetPawn` (tile or id); further arguments are the host's and ignored.
core::Value get_pawn(core::World& w, Board& b, core::Args a) {
  // A missing argument becomes a nil value, which fails both tests below and ends in the log line.
  // The conditional yields a temporary, and binding it to a const reference keeps it alive until
  // the function returns.
  const core::Value& key = a.empty() ? core::Value() : a[0];
  if (key.is_point()) return core::Value(b.GetPawn(key.point()));
  if (key.is_number()) return core::Value(b.GetPawn(key.integer()));
  w.log("Board:GetPawn: a tile or a pawn id expected, got " + std::string(core::type_name(key.type())));
  return {};
}

// A new unplaced unit of the pawn type, from PAWN_FACTORY; null (logged) when none.
core::Ref<Unit> make_unit(core::World& w, const std::string& type) {
  // The key is built once, on the first call, and reused; the global itself is looked up anew each
  // time, so a replaced factory is picked up.
  static const core::Key kPawnFactory("PAWN_FACTORY");
  auto* factory = w.global(kPawnFactory).as<PawnFactory>();
  // Null covers both an unset global and one that holds something other than a PawnFactory.
  if (!factory) {
    w.log("Board: no PAWN_FACTORY to make \"" + type + "\"");
    return nullptr;
  }
  return factory->CreatePawn(w, type);
}

// `SpawnPawn` (unit or pawn type name [, tile or zone name]); gives the id.
core::Value spawn_pawn(core::World& w, Board& b, core::Args a) {
  const core::Value& what = a.empty() ? core::Value() : a[0];
  const core::Value& where = a.size() > 1 ? a[1] : core::Value();
  // The place is checked before a unit is made, so a bad second argument creates nothing. Nil
  // passes: it means that no place was given.
  if (!where.is_nil() && !where.is_point() && !where.is_text()) {
    w.log("Board:SpawnPawn: a tile or a zone name expected, got " + std::string(core::type_name(where.type())));
    return core::Value(kNoUnit);
  }
  // Holds the reference to a unit made here until the board call has returned; `u` is only a raw
  // pointer. It stays null when the script passed its own unit.
  core::Ref<Unit> made;
  Unit* u = what.as<Unit>();
  if (!u && what.is_text()) {
    made = make_unit(w, std::string(what.text()));
    u = made.get();
    if (!u) return core::Value(kNoUnit);
  }
  // Reached with null only when the first argument is neither a unit nor text, since a failed
  // creation has already returned above.
  if (!u) {
    w.log("Board:SpawnPawn: a unit or a pawn type name expected, got " + std::string(core::type_name(what.type())));
    return core::Value(kNoUnit);
  }
  if (where.is_text()) return core::Value(b.SpawnPawnInZone(w, *u, std::string(where.text())));
  // Left empty when no place was given, which lets the board choose. A tile of (3,2) is passed on
  // as it is, with no bounds check here.
  std::optional<Point> tile;
  if (where.is_point()) tile = where.point();
  return core::Value(b.SpawnPawn(w, *u, tile));
}

// `AddPawn` (unit, tile or zone name) or (pawn type name [, tile or zone
// name]); gives the tile or nil.
core::Value add_pawn(core::World& w, Board& b, core::Args a) {
  const core::Value& what = a.empty() ? core::Value() : a[0];
  const core::Value& where = a.size() > 1 ? a[1] : core::Value();
  // Same check as in spawn_pawn, again ahead of any creation. After it, `where` is nil, a point or
  // text, and the branches below rely on that.
  if (!where.is_nil() && !where.is_point() && !where.is_text()) {
    w.log("Board:AddPawn: a tile or a zone name expected, got " + std::string(core::type_name(where.type())));
    return {};
  }
  Point placed = kNoTile;
  if (where.is_text()) {
    // A zone name: a tile of that map zone.
    core::Ref<Unit> made;
    // An existing unit wins; a type name is turned into a unit first, because AddPawnInZone takes
    // only a unit.
    Unit* u = what.as<Unit>();
    if (!u && what.is_text()) made = make_unit(w, std::string(what.text()));
    if (!u) u = made.get();
    if (!u) {
      // Text that gave no unit is not logged again here, as make_unit deals with that case.
      if (!what.is_text())
        w.log("Board:AddPawn: a unit or a pawn type name expected, got " + std::string(core::type_name(what.type())));
      return {};
    }
    placed = b.AddPawnInZone(w, *u, std::string(where.text()));
    // Scripts get nil in place of kNoTile (-1,-1), so a failed placement cannot be mistaken for a
    // point.
    return placed == kNoTile ? core::Value() : core::Value(placed);
  }
  // Picks among three AddPawn overloads: unit with tile, unit alone, and type name with an
  // optional tile. Unlike the zone branch, the type name goes straight to the board and make_unit
  // is not used.
  if (Unit* u = what.as<Unit>()) {
    placed = where.is_point() ? b.AddPawn(w, *u, where.point()) : b.AddPawn(w, *u);
  } else if (what.is_text()) {
    std::optional<Point> tile;
    if (where.is_point()) tile = where.point();
    placed = b.AddPawn(w, std::string(what.text()), tile);
  } else {
    w.log("Board:AddPawn: a unit or a pawn type name expected, got " + std::string(core::type_name(what.type())));
    return {};
  }
  return placed == kNoTile ? core::Value() : core::Value(placed);
}

// `RemovePawn` (tile, unit or pawn id).
core::Value remove_pawn(core::World& w, Board& b, core::Args a) {
  const core::Value& what = a.empty() ? core::Value() : a[0];
  // A unit is removed through its id, so tile, unit and id all end in the board's two RemovePawn
  // overloads.
  if (what.is_point())
    b.RemovePawn(what.point());
  else if (Unit* u = what.as<Unit>())
    b.RemovePawn(u->GetId());
  else if (what.is_number())
    b.RemovePawn(what.integer());
  else
    w.log("Board:RemovePawn: a tile, a unit or a pawn id expected, got " + std::string(core::type_name(what.type())));
  return {};
}

// `IsDeadly` (entry [, acting unit]): the entry is a SpaceDamage or an event.
core::Value is_deadly(core::World& w, Board& b, core::Args a) {
  const SpaceDamageFields* entry = a.empty() ? nullptr : entry_fields(a[0]);
  if (!entry) {
    w.log("Board:IsDeadly: a SpaceDamage expected");
    return core::Value(false);
  }
  // The attacker is optional: an absent second argument, or one that is not a unit, gives null,
  // which IsDeadly accepts, and nothing is logged.
  const Unit* by = a.size() > 1 ? a[1].as<Unit>() : nullptr;
  return core::Value(b.IsDeadly(w, *entry, by));
}

}  // namespace

// Builds the table on the first call and returns the same one afterwards. Since the bound members
// are virtual, one table serves any concrete board. Overloaded names such as GetPawn need a
// wrapper, because the bare name does not say which overload is meant. SetDangerous uses a lambda
// to supply its default of true, as a member pointer carries no default arguments. A new operation
// must be added here before scripts can call it.
const MethodTable& Board::script_methods() {
  static const MethodTable table = [] {
    MethodTable t;
    Bind<Board>(t)
        .method<&Board::IsValid>("IsValid")
        .method<&Board::IsBlocked>("IsBlocked")
        .method<&Board::GetTerrain>("GetTerrain")
        .method<&Board::SetTerrain>("SetTerrain")
        .method<&Board::IsTerrain>("IsTerrain")
        .method<&Board::IsBuilding>("IsBuilding")
        .method<&Board::IsPawnSpace>("IsPawnSpace")
        .method<&Board::IsPod>("IsPod")
        .method<&Board::IsFire>("IsFire")
        .method<&Board::IsSmoke>("IsSmoke")
        .method<&Board::IsAcid>("IsAcid")
        .method<&Board::IsFrozen>("IsFrozen")
        .method<&Board::IsTargeted>("IsTargeted")
        .method<&Board::IsItem>("IsItem")
        .method<&Board::GetItem>("GetItem")
        .method<&Board::SetItem>("SetItem")
        .raw("GetPawn", get_pawn)
        .method<&Board::GetPawnTeam>("GetPawnTeam")
        .method<&Board::IsPawnTeam>("IsPawnTeam")
        .method<&Board::IsPawnAlive>("IsPawnAlive")
        .method<&Board::GetPawns>("GetPawns")
        .method<&Board::GetSize>("GetSize")
        .method<&Board::GetPath>("GetPath")
        .method<&Board::GetSimplePath>("GetSimplePath")
        .method<&Board::GetReachable>("GetReachable")
        .method<&Board::GetSimpleReachable>("GetSimpleReachable")
        .method<&Board::GetZone>("GetZone")
        .method<&Board::IsSpawning>("IsSpawning")
        .method<&Board::IsDangerous>("IsDangerous")
        .method<&Board::IsDangerousItem>("IsDangerousItem")
        .method<&Board::IsPowered>("IsPowered")
        .method<&Board::GetPawnSpace>("GetPawnSpace")
        .method<&Board::GetDistanceToPawn>("GetDistanceToPawn")
        .method<&Board::GetDistanceToBuilding>("GetDistanceToBuilding")
        .method<&Board::AddEffect>("AddEffect")
        .raw("AddPawn", add_pawn)
        .raw("SpawnPawn", spawn_pawn)
        .method<&Board::BlockSpawn>("BlockSpawn")
        .method<&Board::IsEdge>("IsEdge")
        .method<&Board::IsSafe>("IsSafe")
        .method<&Board::GetDeployLocScore>("GetDeployLocScore")
        .method<&Board::IsBusy>("IsBusy")
        .method<&Board::MarkSpaceDesc>("MarkSpaceDesc")
        .method<&Board::MarkSpaceImage>("MarkSpaceImage")
        .method<&Board::SetCustomTile>("SetCustomTile")
        .method<&Board::AddUniqueBuilding>("AddUniqueBuilding")
        .method<&Board::GetBuildings>("GetBuildings")
        .fn("DamageSpace", [](core::World& w, Board& b, SpaceDamage& d) { b.DamageSpace(w, d.fields()); })
        .method<&Board::GetPawnCount>("GetPawnCount")
        .method<&Board::GetEnemyCount>("GetEnemyCount")
        .method<&Board::IsDamaged>("IsDamaged")
        .method<&Board::GetMechDamage>("GetMechDamage")
        .method<&Board::GetInfectedCount>("GetInfectedCount")
        .method<&Board::StartPopEvent>("StartPopEvent")
        .raw("RemovePawn", remove_pawn)
        .method<&Board::ClearSpace>("ClearSpace")
        .method<&Board::SetAcid>("SetAcid")
        .method<&Board::SetSmoke>("SetSmoke")
        .method<&Board::SetFrozen>("SetFrozen")
        .method<&Board::AddShield>("AddShield")
        .method<&Board::RemoveShield>("RemoveShield")
        .method<&Board::SetWall>("SetWall")
        .method<&Board::IsWall>("IsWall")
        .method<&Board::AddTeleport>("AddTeleport")
        .method<&Board::GetTeleportPair>("GetTeleportPair")
        .method<&Board::SpawnQueued>("SpawnQueued")
        .method<&Board::MarkSpaceSimpleColor>("MarkSpaceSimpleColor")
        .method<&Board::GetCustomTile>("GetCustomTile")
        .method<&Board::SetTerrainIcon>("SetTerrainIcon")
        .method<&Board::GetTerrainIcon>("GetTerrainIcon")
        .method<&Board::SetCracked>("SetCracked")
        .method<&Board::IsCracked>("IsCracked")
        .method<&Board::IsCrackable>("IsCrackable")
        .method<&Board::SetWeather>("SetWeather")
        .method<&Board::StopWeather>("StopWeather")
        .method<&Board::RandomizeTerrain>("RandomizeTerrain")
        .fn("SetDangerous", [](core::World&, Board& b, Point p, std::optional<bool> on) { b.SetDangerous(p, on.value_or(true)); })
        .method<&Board::IsEnvironmentDanger>("IsEnvironmentDanger")
        .raw("IsDeadly", is_deadly)
        .method<&Board::AddAlert>("AddAlert")
        .method<&Board::AddAnimation>("AddAnimation")
        .method<&Board::StartShake>("StartShake")
        .method<&Board::Crack>("Crack")
        .method<&Board::Slide>("Slide")
        .method<&Board::StartMechTravel>("StartMechTravel");
    return t;
  }();
  return table;
}

// Entry point for script calls on this board; `found` is handed to the table by reference, so the
// lookup there can report to the caller.
core::Value Board::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  return script_methods().call(w, *this, name, args, found);
}

}  // namespace host
