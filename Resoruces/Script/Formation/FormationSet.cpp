// Module Formation/FormationSet: the mission formation sets, the formations from which a
// fleet's formation is chosen, in order. Each set is 32 entries: its formations, then
// FORMATION_NONE in every remaining entry.
#include <initializer_list>
#include <vector>

#include "Resoruces/Script/Formation/FormationModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// A set of 32 entries: the formations given, then FORMATION_NONE. A longer list is kept whole,
// never cut, so that `sortie check` names it instead of its last formations being lost.
std::vector<int> Set(std::initializer_list<int> formations) {
  std::vector<int> entries(formations);
  if (entries.size() < kFormationSetEntries) entries.resize(kFormationSetEntries, FORMATION_NONE);
  return entries;
}

}  // namespace

const FormationSetModule& FormationSet() {
  static const FormationSetModule sets{
      // Basic.
      .MISSION_FORMATION_SET_A = Set({FORMATION_A1, FORMATION_B1, FORMATION_C1}),
      // Basic and concentrated fire.
      .MISSION_FORMATION_SET_B =
          Set({FORMATION_A1, FORMATION_B1, FORMATION_C1, FORMATION_A4, FORMATION_B4, FORMATION_C4}),
      // Basic, concentrated fire and variety.
      .MISSION_FORMATION_SET_C =
          Set({FORMATION_B1, FORMATION_B4, FORMATION_D1, FORMATION_E1, FORMATION_J1, FORMATION_J3}),
      // Basic, concentrated fire, left and right.
      .MISSION_FORMATION_SET_D =
          Set({FORMATION_B1, FORMATION_B4, FORMATION_C1, FORMATION_C4, FORMATION_G2, FORMATION_G1}),
      // Basic, concentrated fire, left and right.
      .MISSION_FORMATION_SET_E =
          Set({FORMATION_B1, FORMATION_B4, FORMATION_G1, FORMATION_G2, FORMATION_H3, FORMATION_H4}),
      .MISSION_FORMATION_SET_F =
          Set({FORMATION_B1, FORMATION_B4, FORMATION_C1, FORMATION_C4, FORMATION_G2, FORMATION_G1,
               FORMATION_J1, FORMATION_J3, FORMATION_J5}),
      .MISSION_FORMATION_SET_G =
          Set({FORMATION_B1, FORMATION_B4, FORMATION_G1, FORMATION_G2, FORMATION_H3, FORMATION_H4,
               FORMATION_J1, FORMATION_J3, FORMATION_J5}),
      .MISSION_FORMATION_SET_H =
          Set({FORMATION_B1, FORMATION_B4, FORMATION_C1, FORMATION_C4, FORMATION_D1, FORMATION_F1,
               FORMATION_F2, FORMATION_G1, FORMATION_G2, FORMATION_H2, FORMATION_J1, FORMATION_J3,
               FORMATION_J5}),
      // Boss, type 1.
      .MISSION_FORMATION_SET_X = Set({FORMATION_Z1, FORMATION_Z2, FORMATION_Z3}),
      // Boss, type 2: the same three formations as type 1.
      .MISSION_FORMATION_SET_Y = Set({FORMATION_Z1, FORMATION_Z2, FORMATION_Z3}),
      // Boss, type 3.
      .MISSION_FORMATION_SET_Z =
          Set({FORMATION_Z1, FORMATION_Z2, FORMATION_Z3, FORMATION_Z4, FORMATION_Z5, FORMATION_Z6}),
  };
  return sets;
}

}  // namespace sortie::script
