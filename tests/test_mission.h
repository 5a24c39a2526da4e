// Small missions for the runtime's tests, built like real mission modules.
#pragma once

#include <span>

#include "Resoruces/Script/CommonFunction.h"

namespace sortie::testing {

inline const MissionDefinition& TestHeader() {
  static const MissionDefinition header{.id = MISSION_0000, .missionTitle_jp = "テスト"};
  return header;
}

// Opens the runtime's protected parts to the tests.
class TestMission : public script::CommonFunction {
 public:
  TestMission(MissionHost& host, std::span<const PhaseTriple> phases,
              const MissionDefinition& header = TestHeader())
      : CommonFunction(host, "Mission/Test/TestMission", header, phases) {}

  ScriptTask<void> StartMission() override {
    BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
    ChainPhase(1);
    co_return;
  }

  using CommonFunction::ASPECT;
  using CommonFunction::ChainPhase;
  using CommonFunction::GetEnemyPutNum;
  using CommonFunction::GetEnemyUnder;
  using CommonFunction::GetShipID;
  using CommonFunction::IsWait;
  using CommonFunction::Mission;
  using CommonFunction::phaseState;
  using CommonFunction::SetWaitOrExit;
  using CommonFunction::subPhaseState;

  // A marker the tests look for in the trace: ShowTerop(TEROP_TYPE_MISSION_UPDATE, n).
  void Mark(int n) { Mission->ShowTerop(TEROP_TYPE_MISSION_UPDATE, n); }
};

}  // namespace sortie::testing
