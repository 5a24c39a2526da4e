// A host that answers every operation of the table neutrally: a base for an engine (or a
// tool, or a test) that implements a few operations and overrides only those.
//
//   class Engine final : public sortie::DefaultHost {
//     int IsEnd() override { return over_ ? TRUE : FALSE; }
//     void CallbackMissionCompete() override { over_ = true; }
//     ...
//   };
//
// Every order and every step of the run does nothing. Every question answers zero, and so
// does every operation that gives a value. What a mission does when the engine says nothing:
//
//   IsEnd                        FALSE: the mission is never ended by the engine; it ends by
//                                itself (CallbackMissionCompete) or runs on. An engine must
//                                answer TRUE once it ends the mission, after SetMissionFailure
//                                above all.
//   IsMissionStartWaiting        FALSE: the start hold is over at once; play starts on the
//                                first frame.
//   IsAllTargetDestory           FALSE: the targets never fall, so a phase that waits for them
//                                waits until the engine ends the mission.
//   IsPhaseTimeOver              FALSE: a phase clock never runs out.
//   IsIntoLocateArea             FALSE: the player never reaches a marked point, so a phase
//                                that waits for it waits for ever.
//   GetSystemInfo                0 for the screen's width, height and aspect: sizes that scale
//                                with the aspect (image telops, screen images) come out as 0.
//   GetGameSceneWorkData         0 for every number and the origin for every position: level 0
//                                and rank 0 (the easiest play), PLAYER_OPERATION_TOUCH, no
//                                living enemy ship and no living escort (ENEMY_SHIP_NUM and
//                                ESCORT_TARGET_NUM 0, so a wave counts as beaten at once and
//                                an escort mission fails at its first watch), every ship at the
//                                origin.
//   AddEnemyShip, AddFriendlyShip  index 0 for every placement: a mission that follows a ship
//                                by its index (an opening camera, a position query) follows
//                                the side's first ship; on SIDE_FLEET_FRIENDLY, the player's.
//
// Made from host/mission_operations.def: an operation added there is answered here too.
#pragma once

#include <string_view>

#include "host/mission_host.h"

namespace sortie {

class DefaultHost : public MissionHost {
 public:
#define SORTIE_OPERATION(id, name, kind, result, params)                \
  SORTIE_OP_CXX_RESULT(result) name(SORTIE_OP_TYPES(params)) override { \
    return SORTIE_OP_CXX_RESULT(result)();                              \
  }
#include "host/mission_operations.def"
};

}  // namespace sortie
