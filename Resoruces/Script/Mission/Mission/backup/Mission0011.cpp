// Mission0011, "MISSION 2-2" ("アビオン宙域　追撃 Ⅱ"): a pursuit in the Abion sector,
// then an ambush by a second fleet that warps in around the old battle area. The host runs
// the home-position setting.
#include <memory>

#include "Resoruces/Script/MissionSteps/FleetSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0011 final : public FleetSteps {
 public:
  explicit Mission0011(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();

  // Ten seconds before the time is up: the enemy is about to leave the front line.
  ScriptTask<SecondResult> changeEnemyAi(int time) {
    return WarnBeforeEscape(time, phaseTime, PHASE01_TEXT02);
  }

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1041, 1, SHIP_ID_1042, 2,
                                              SHIP_ID_1043, 3, SHIP_ID_1044, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};
  static constexpr int ENEMY_ID_TABLE_04[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};

  // The pursuit time in seconds: the fleet's flight time and the time limit.
  static constexpr int phaseTime = 90;  // a minute and a half

  // The asteroid clusters lie this far beyond the fleet's start area, on its way.
  static constexpr double ASTEROID_DISTANCES[] = {10000, 20000, 30000};

  // The detached force fights from the first moment, its target group hardest.
  static constexpr GroupMode ATTACK_MODES[] = {{SHIP_GROUP_TARGET_01, ATTACK_MODE_HIGH},
                                               {SHIP_GROUP_01, ATTACK_MODE_LOW},
                                               {SHIP_GROUP_02, ATTACK_MODE_LOW}};

  static constexpr TextPair PHASE01_TEXT01{"", "司令部：敵艦隊の分遣隊を追撃し、これを撃破せよ。"};
  static constexpr TextPair PHASE01_TEXT02{"", "司令部：まもなく敵艦隊が戦線を離脱するぞ！"};
  static constexpr TextPair PHASE01_TEXT03{
      "", "司令部：敵艦隊に大きな損害を与えた。\n戦果としては十分だ。"};
  static constexpr TextPair PHASE02_TEXT01{
      "", "司令部：前方に敵艦隊がワープアウトした！\n我が艦隊は待ち伏せを受けたぞ！"};

  // The fleeing fleet's start area; the withdrawal point, beyond which its flight ends; the
  // area of the ambush battle.
  BattleArea BattleField{0, 0, -4500, 800};
  BattleArea BattleField2{0, 0, -40000, 500};
  BattleArea BattleField3{0, 0, -4500, 1500};

  // A ship of the current target batch: the one that the event camera shows.
  int shipIndex = INVALID;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0011::PhaseStart_0001, &Mission0011::PhaseTask_0001,
                          &Mission0011::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0011::PhaseStart_0002, &Mission0011::PhaseTask_0002,
                          &Mission0011::PhaseFinish_0002),
};

Mission0011::Mission0011(MissionHost& host)
    : FleetSteps(host, "Mission/Mission/backup/Mission0011", Mission0011Header(), kPhases) {}

ScriptTask<void> Mission0011::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);
  PlaceAsteroidClusters(BattleField, ASTEROID_DISTANCES);
  SetPursuitBounds(BattleField2, 20000);
  ChainPhase(1);
  co_return;
}

// The pursuit of the detached force.
ScriptTask<void> Mission0011::PhaseStart_0001() {
  ReportPhaseStart();
  // The detached force: the target group and its two escorts.
  const FleetBatch fleet[] = {
      {5, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 800},
      {3, ENEMY_ID_TABLE_02, SHIP_GROUP_01, BattleField, 800},
      {3, ENEMY_ID_TABLE_03, SHIP_GROUP_02, BattleField, 800},
  };
  shipIndex = PlaceFleet(fleet, FLEET_FORMATION_RANDOM, SHIP_ADD_NORMAL, 0);
  SetEnemyAttackModes(ATTACK_MODES);
  // The whole force makes for a point far beyond the withdrawal point, taking as long as the
  // chase may last.
  const Position beyond{0, 0, BattleField2.z - 20000};
  const FlightOrder flight[] = {
      {SHIP_GROUP_TARGET_01, beyond}, {SHIP_GROUP_01, beyond}, {SHIP_GROUP_02, beyond}};
  OrderFlight(flight, BattleField2.radius, 60 * phaseTime);
  co_return;
}

ScriptTask<void> Mission0011::PhaseTask_0001() {
  // The engine runs the home-position setting before the start.
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT01);

  co_await Chase(phaseTime, {}, &Mission0011::changeEnemyAi);

  co_await Message(PHASE01_TEXT03);
  co_await Score();
}

ScriptTask<void> Mission0011::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

// The ambush: a second fleet warps in around the old battle area.
ScriptTask<void> Mission0011::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  co_return;
}

ScriptTask<void> Mission0011::PhaseTask_0002() {
  Mission->StopBGM();
  shipIndex = Place(7, ENEMY_ID_TABLE_04, BattleField3.pos(), 800, FLEET_FORMATION_CIRCLE_Z,
                    SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  Place(7, ENEMY_ID_TABLE_01, BattleField3.pos(), 1500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
        SHIP_ADD_WARP_OUT);

  // While the camera watches the fleet arrive, the player's ship is put back at the origin.
  EventModeOn();
  co_await ShootArrivingFleet(shipIndex);
  Mission->ResetPlayerPos({0, 0, 0}, {0, 0, -1}, TRUE);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, ATTACK_MODE_NONE);
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, 240);
  co_await Message(PHASE02_TEXT01);

  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField3, 7.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField3, 7.0, ATTACK_MODE_NORMAL);
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);

  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await AllTargetKillStart(10800);  // three minutes
  co_await DestroyTargets();

  co_await Remnant(7);
  co_await Withdrawal();
  co_await Completion();
}

ScriptTask<void> Mission0011::PhaseFinish_0002() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0011Header() {
  static const MissionDefinition header{
      .id = MISSION_0011,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 11,
      .missionLabel_jp = "MISSION 2-2",
      .missionLabel_en = "MISSION 2-2",
      .missionTitle_jp = "アビオン宙域　追撃 Ⅱ",
      .missionTitle_en = "MISSION 2-2",
      .missionImagePath = "SimpleSpaceImage.pvr",
      .missionDescription_jp =
          "アビオン宙域へ逃れる帝国艦隊を追撃せよ。\n"
          "目標を撃破したあとも油断は禁物だ。\n"
          "敵の待ち伏せに備えよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 6},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0010,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0010,
      .usePlayCost = 130,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0011(MissionHost& host) {
  return std::make_unique<Mission0011>(host);
}

}  // namespace sortie::script
