// Mission0020, "MISSION 3-1" ("ヴェルガ宙域　要塞護衛 Ⅰ"): a friendly fortress in the
// Velga sector under attack by four enemy groups; the two target groups must fall before the
// clock runs out or the fortress is lost. Shown at level 2, playable at level 3.
#include <memory>

#include "Resoruces/Script/MissionSteps/EscortSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// The attackers storm the fortress from the start; the two target groups must fall before the
// clock runs out, and the fortress must stand.
class Mission0020 final : public EscortSteps {
 public:
  explicit Mission0020(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  // The fortress watch, once a second: with no fortress left the phase fails.
  ScriptTask<SecondResult> checkEscortDestroy(int time) {
    return EscortSteps::checkEscortDestroy(time, PHASE01_TEXT03);
  }

 private:
  // The mission's own values (its enemy kinds equal 3-2's, but each mission is tuned alone).
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1021, 1, SHIP_ID_1022, 2,
                                              SHIP_ID_1023, 3, SHIP_ID_1024, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_04[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};
  static constexpr int EscortShipID = SHIP_ID_0037;
  static constexpr int kTargetGroups[] = {SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02};
  static constexpr int kPhaseTime = 12600;  // 3.5 minutes

  // The fortress, and the area that every attacker keeps to.
  static constexpr BattleArea BattleField{0, -500, -4500, 2000};

  static constexpr FleetBatch kAttackers[] = {
      {6, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 2000},
      {6, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, BattleField, 2000},
      {4, ENEMY_ID_TABLE_03, SHIP_GROUP_01, BattleField, 2000},
      {4, ENEMY_ID_TABLE_04, SHIP_GROUP_02, BattleField, 2000},
  };
  static constexpr GroupAi kAttackerAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_TARGET_02, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 5.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField, 5.0, ATTACK_MODE_NORMAL},
  };

  static constexpr TextPair PHASE01_TEXT01{"", "我が軍の要塞が敵艦隊の猛攻を受けている！"};
  static constexpr TextPair PHASE01_TEXT02{"", "直ちに敵艦隊を撃退し、要塞を守り抜け！"};
  static constexpr TextPair PHASE01_TEXT03{"", "要塞が破壊された……\n作戦は失敗だ。"};

  int shipIndex = INVALID;  // the fortress, for the opening camera
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0020::PhaseStart_0001, &Mission0020::PhaseTask_0001,
                          &Mission0020::PhaseFinish_0001),
};

Mission0020::Mission0020(MissionHost& host)
    : EscortSteps(host, "Mission/Mission/backup/Mission0020", Mission0020Header(), kPhases) {}

ScriptTask<void> Mission0020::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> Mission0020::PhaseStart_0001() {
  ReportPhaseStart();
  shipIndex = PlaceFortress(EscortShipID, BattleField);
  // The attack is under way while the opening runs.
  FortressesUnderAttack(kAttackers, kAttackerAi);
  co_return;
}

// Not one flow with 3-2 and 3-6: only 3-1 opens with an event on the fortress under fire.
ScriptTask<void> Mission0020::PhaseTask_0001() {
  co_await WaitForStart();
  EventModeOn();

  // The fortress under fire.
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_FRIENDLY, shipIndex, 540);
  const Position at = Mission->GetGameSceneWorkData(FRIENDLY_SHIP_POS, shipIndex).pos;
  Mission->SetEventCameraPos({at.x + 100, at.y + 100, at.z - 800}, 0);
  Mission->SetEventCameraPos({at.x - 50, at.y + 500, at.z - 200}, 540);
  co_await SetWaitOrExit(5);
  co_await Message(PHASE01_TEXT01);
  co_await SetWaitOrExit(180);

  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);
  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT02);

  SetEscortGoals(kTargetGroups, kPhaseTime);
  co_await Telop(TEROP_TYPE_ALL_ESCORT_START);
  co_await DestroyTargets(&Mission0020::checkEscortDestroy);

  co_await Withdrawal();
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> Mission0020::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0020Header() {
  static const MissionDefinition header{
      .id = MISSION_0020,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 20,
      .missionLabel_jp = "MISSION 3-1",
      .missionLabel_en = "MISSION 3-1",
      .missionTitle_jp = "ヴェルガ宙域　要塞護衛 Ⅰ",
      .missionTitle_en = "MISSION 3-1",
      .missionImagePath = "PlanetImage004.pvr",
      .missionDescription_jp =
          "ヴェルガ宙域の友軍要塞に敵艦隊が迫っている。\n"
          "要塞を守り抜き、\n"
          "制限時間内に目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 5}},
      .fieldID = FIELD_ID_0005,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0014,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0014,
      .usePlayCost = 130,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0020(MissionHost& host) {
  return std::make_unique<Mission0020>(host);
}

}  // namespace sortie::script
