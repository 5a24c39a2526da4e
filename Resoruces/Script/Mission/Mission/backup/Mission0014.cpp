// Mission0014, "MISSION 2-5" ("帝国第14辺境艦隊 Ⅱ"): the rescue of a friendly fleet
// under attack; both target groups must fall while at least half of the friendly fleet
// survives. The module starts the home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/FleetSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0014 final : public FleetSteps {
 public:
  explicit Mission0014(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();

  // Once a second in the battle: the operation fails when fewer than half of the friendly
  // fleet are left.
  ScriptTask<SecondResult> checkEscortShip(int /*time*/) {
    SecondResult result;
    result.fail = co_await EscortLost(EscortMax / 2, PHASE02_TEXT01);
    co_return result;
  }

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1021, 1, SHIP_ID_1022, 2,
                                              SHIP_ID_1023, 3, SHIP_ID_1024, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_04[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};

  // The friendly fleet under attack.
  static constexpr int EscortMax = 10;

  static constexpr TextPair PHASE01_TEXT01{
      "", "司令部：精鋭艦隊と交戦中の友軍艦隊から\n救援要請が入った。"};
  static constexpr TextPair PHASE01_TEXT02{
      "", "司令部：ただちに友軍艦隊を救援し、\n敵艦隊を撃退せよ！"};
  static constexpr TextPair PHASE02_TEXT01{"",
                                           "司令部：友軍艦隊の損害が大きすぎる……\n作戦は失敗だ。"};
  static constexpr TextPair PHASE02_TEXT02{
      "", "友軍艦隊：貴艦隊のおかげで命拾いした。\n心から感謝する。"};

  // Where the enemies and the friendly fleet fight; the area of every area AI of the mission.
  BattleArea BattleField{0, -500, -7500, 2000};

  // A ship of the enemy's second target group: the one that the camera shows last.
  int shipIndex = INVALID;
  // A ship of the friendly fleet: the one that the camera shows first.
  int friendlyIndex = INVALID;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0014::PhaseStart_0001, &Mission0014::PhaseTask_0001,
                          &Mission0014::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0014::PhaseStart_0002, &Mission0014::PhaseTask_0002,
                          &Mission0014::PhaseFinish_0002),
};

Mission0014::Mission0014(MissionHost& host)
    : FleetSteps(host, "Mission/Mission/backup/Mission0014", Mission0014Header(), kPhases) {}

ScriptTask<void> Mission0014::StartMission() {
  BeginMission(PLAYER_CONTROLL_DISABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);  // no music until the opening event ends
  co_return;
}

// The arrival at the friendly fleet, which is already fighting.
ScriptTask<void> Mission0014::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0014::PhaseTask_0001() {
  co_await WaitForStart();

  // The enemy fights from its arrival on; the camera follows its second target group.
  const FleetBatch enemyFleet[] = {
      {6, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 2000},
      {6, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, BattleField, 2000},
      {6, ENEMY_ID_TABLE_03, SHIP_GROUP_01, BattleField, 2000},
      {6, ENEMY_ID_TABLE_04, SHIP_GROUP_02, BattleField, 2000},
  };
  shipIndex = PlaceFleet(enemyFleet, FLEET_FORMATION_RANDOM_Y, SHIP_ADD_WARP_OUT, 1);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 8.0, ATTACK_MODE_HIGH);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_02, BattleField, 8.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 7.0, ATTACK_MODE_NORMAL);
  SetEnemyDefaultAI(SHIP_GROUP_02, BattleField, 7.0, ATTACK_MODE_NORMAL);

  friendlyIndex =
      Mission->AddFriendlyShip(SHIP_ID_0149, EscortMax, BattleField.pos(), 2000,
                               FLEET_FORMATION_RANDOM, SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  SetFriendlyDefaultAI(SHIP_GROUP_FRIENDLY_01, BattleField, 7.0, ATTACK_MODE_LOW);

  // The camera shows the friendly fleet while headquarters gives the order, then the enemy.
  EventModeOn();
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_FRIENDLY, friendlyIndex, 480);
  const Position friendly = Mission->GetGameSceneWorkData(FRIENDLY_SHIP_POS, friendlyIndex).pos;
  Mission->SetEventCameraPos({friendly.x - 200, friendly.y - 200, friendly.z + 100}, 0);
  Mission->SetEventCameraPos({friendly.x - 300, friendly.y - 200, friendly.z + 300}, 480);
  co_await SetWaitOrExit(5);
  co_await Message(PHASE01_TEXT01);
  co_await Message(PHASE01_TEXT02);
  co_await SetWaitOrExit(120);  // for the camera
  co_await ShootArrivingFleet(shipIndex);

  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);
  Mission->StartHomePositionSetting(HomePostionSettingWait, SHIP_ADD_WARP_OUT);
  co_await WaitForStart();

  SetFriendlyDefaultAI(SHIP_GROUP_PLAYER_FLEET, BattleField, 7.0, ATTACK_MODE_LOW);
  phaseState = PHASE_FINISH;  // no score for the arrival
}

ScriptTask<void> Mission0014::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

// The rescue battle; its clock includes the caption and the engagement message.
ScriptTask<void> Mission0014::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  MarkTargets({SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02});
  Mission->SetEscortTarget(SHIP_GROUP_FRIENDLY_01, TRUE);
  Mission->ShowEscortTargetNavi(0);
  Mission->SetLastPhaseTime(14400);  // four minutes
  co_return;
}

ScriptTask<void> Mission0014::PhaseTask_0002() {
  co_await Telop(TEROP_TYPE_ALL_TARGET_KILL_START);
  co_await StockMessage(MESSAGE_TYPE_ENGAGEMENT);

  // Friendly losses of the arrival count from the loop's first second on.
  co_await DestroyTargets(&Mission0014::checkEscortShip);

  co_await Remnant(5);
  co_await Withdrawal();
  co_await Message(PHASE02_TEXT02);
  co_await Completion();
}

ScriptTask<void> Mission0014::PhaseFinish_0002() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0014Header() {
  static const MissionDefinition header{
      .id = MISSION_0014,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 14,
      .missionLabel_jp = "MISSION 2-5",
      .missionLabel_en = "MISSION 2-5",
      .missionTitle_jp = "帝国第14辺境艦隊 Ⅱ",
      .missionTitle_en = "MISSION 2-5",
      .missionImagePath = "PlanetImage001.pvr",
      .missionDescription_jp =
          "友軍艦隊が第14辺境艦隊の攻撃を受けている。\n"
          "友軍の半数以上を守りながら、\n"
          "2つの目標群を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 3}},
      .fieldID = FIELD_ID_0004,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0011,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0013,
      .usePlayCost = 180,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0014(MissionHost& host) {
  return std::make_unique<Mission0014>(host);
}

}  // namespace sortie::script
