/*
 * Lets scripts call a unit's operations by name. One table, shared by all units, pairs each script
 * name with a pointer to a member function, and call hands the name and arguments to that table
 * together with the unit itself. The functions bound are virtual, so one table serves whatever
 * class implements the unit. The text from describe is built on the same getters.
 */
#include "host/unit.h"

#include "host/object_binding.h"

namespace host {

// Built on the first call and kept until the program ends, so the reference handed out stays
// valid. A new virtual in the header is out of scripts' reach until it gets a row here.
const MethodTable& Unit::script_methods() {
  // The lambda runs once, even if several threads arrive together, because it initialises a
  // function-local static.
  static const MethodTable table = [] {
    MethodTable t;
    // The compiler checks the member pointer but not the quoted name: a renamed method fails to
    // build here, while a misspelled name compiles. Scripts depend on the quoted spelling.
    Bind<Unit>(t)
        .method<&Unit::GetId>("GetId")
        .method<&Unit::GetSpace>("GetSpace")
        .method<&Unit::SetSpace>("SetSpace")
        .method<&Unit::GetTeam>("GetTeam")
        .method<&Unit::GetType>("GetType")
        .method<&Unit::GetPathProf>("GetPathProf")
        .method<&Unit::IsGuarding>("IsGuarding")
        .method<&Unit::IsFlying>("IsFlying")
        .method<&Unit::IsJumper>("IsJumper")
        .method<&Unit::IsTeleporter>("IsTeleporter")
        .method<&Unit::IsMech>("IsMech")
        .method<&Unit::IsFire>("IsFire")
        .method<&Unit::IsDead>("IsDead")
        .method<&Unit::GetHealth>("GetHealth")
        .method<&Unit::GetMaxHealth>("GetMaxHealth")
        .method<&Unit::IsShield>("IsShield")
        .method<&Unit::IsAcid>("IsAcid")
        .method<&Unit::IsFrozen>("IsFrozen")
        .method<&Unit::GetMoveSpeed>("GetMoveSpeed")
        .method<&Unit::AddMoveBonus>("AddMoveBonus")
        .method<&Unit::IsInfected>("IsInfected")
        .method<&Unit::SetInfected>("SetInfected")
        .method<&Unit::Kill>("Kill")
        .method<&Unit::IsRanged>("IsRanged")
        .method<&Unit::IsTempUnit>("IsTempUnit")
        .method<&Unit::IsNonGridStructure>("IsNonGridStructure")
        .method<&Unit::IsAvoidingMines>("IsAvoidingMines")
        .method<&Unit::IsGrappled>("IsGrappled")
        .method<&Unit::GetDangerScore>("GetDangerScore")
        .method<&Unit::GetCustomPositionScore>("GetCustomPositionScore")
        .method<&Unit::IsAbility>("IsAbility")
        .method<&Unit::SetActive>("SetActive")
        .method<&Unit::IsActive>("IsActive")
        .method<&Unit::SetMissionCritical>("SetMissionCritical")
        .method<&Unit::IsMissionCritical>("IsMissionCritical")
        .method<&Unit::SetPriorityTarget>("SetPriorityTarget")
        .method<&Unit::GetPriorityTarget>("GetPriorityTarget")
        .method<&Unit::SetMoveSpeed>("SetMoveSpeed")
        .method<&Unit::GetBaseMove>("GetBaseMove")
        .method<&Unit::SetMech>("SetMech")
        .method<&Unit::SetTeam>("SetTeam")
        .method<&Unit::SetNeutral>("SetNeutral")
        .method<&Unit::IsNeutral>("IsNeutral")
        .method<&Unit::SetPowered>("SetPowered")
        .method<&Unit::IsPowered>("IsPowered")
        .method<&Unit::SetAcid>("SetAcid")
        .method<&Unit::SetFrozen>("SetFrozen")
        .method<&Unit::SetShield>("SetShield")
        .method<&Unit::SetHealth>("SetHealth")
        .method<&Unit::IsDamaged>("IsDamaged")
        .method<&Unit::IsCorpse>("IsCorpse")
        .method<&Unit::IsBurrower>("IsBurrower")
        .method<&Unit::SetCustomAnim>("SetCustomAnim")
        .method<&Unit::GetCustomAnim>("GetCustomAnim")
        .method<&Unit::FlyAway>("FlyAway")
        .method<&Unit::SpawnAnimation>("SpawnAnimation")
        .method<&Unit::IsSelected>("IsSelected")
        .method<&Unit::IsBusy>("IsBusy")
        .method<&Unit::IsWeaponArmed>("IsWeaponArmed")
        .method<&Unit::GetArmedWeaponId>("GetArmedWeaponId")
        .method<&Unit::IsUndoPossible>("IsUndoPossible")
        .method<&Unit::FireWeapon>("FireWeapon")
        .method<&Unit::GetShotsRemaining>("GetShotsRemaining")
        .method<&Unit::GetPersonality>("GetPersonality")
        .method<&Unit::GetPilotName>("GetPilotName")
        .method<&Unit::GetPilotLanguage>("GetPilotLanguage")
        .method<&Unit::GetMechName>("GetMechName");
    return t;
  }();
  return table;
}

// The found flag goes straight to the table's own call; nothing here sets or reads it.
core::Value Unit::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  return script_methods().call(w, *this, name, args, found);
}

std::string Unit::describe() const {
  // A unit of type PunchMech with id 0 gives "Pawn PunchMech #0 at " and then its tile.
  return "Pawn " + GetType() + " #" + std::to_string(GetId()) + " at " + GetSpace().GetString();
}

}  // namespace host
