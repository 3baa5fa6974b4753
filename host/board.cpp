#include "host/board.h"

#include "core/world.h"
#include "host/object_binding.h"

namespace host {

namespace {

// `GetPawn` (tile or id); further arguments are the host's and ignored.
core::Value get_pawn(core::World& w, Board& b, core::Args a) {
  const core::Value& key = a.empty() ? core::Value() : a[0];
  if (key.is_point()) return core::Value(b.GetPawn(key.point()));
  if (key.is_number()) return core::Value(b.GetPawn(key.integer()));
  w.log("Board:GetPawn: a tile or a pawn id expected, got " + std::string(core::type_name(key.type())));
  return {};
}

// `AddPawn` (unit, tile) or (pawn type name [, tile]); gives the tile or nil.
core::Value add_pawn(core::World& w, Board& b, core::Args a) {
  const core::Value& what = a.empty() ? core::Value() : a[0];
  const core::Value& where = a.size() > 1 ? a[1] : core::Value();
  if (!where.is_nil() && !where.is_point()) {
    w.log("Board:AddPawn: a tile expected, got " + std::string(core::type_name(where.type())));
    return {};
  }
  Point placed = kNoTile;
  if (Unit* u = what.as<Unit>()) {
    if (!where.is_point()) {
      w.log("Board:AddPawn: placing a unit needs a tile");
      return {};
    }
    placed = b.AddPawn(w, *u, where.point());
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

}  // namespace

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
        .raw("AddPawn", add_pawn);
    return t;
  }();
  return table;
}

core::Value Board::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  return script_methods().call(w, *this, name, args, found);
}

}  // namespace host
