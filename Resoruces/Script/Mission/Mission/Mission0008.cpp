// Mission0008, "MISSION 1-6" ("奇襲作戦" / "Surprise attack"): a strike on an idle
// enemy fleet that wakes up group by group; three target groups within three minutes. The
// module starts the home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0008 final : public ChapterOneMission {
 public:
  explicit Mission0008(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

  // Once a second of the target wait: wakes the groups whose second it is.
  ScriptTask<SecondResult> enemyAdd(int time);

 private:
  BattleArea BattleField{0, -500, -7500, 3000};

  static constexpr TextPair PHASE01_TEXT01{"",
                                           "極秘偵察部隊が、\n集結しつつある敵艦隊を発見した。"};
  static constexpr TextPair PHASE01_TEXT02{"", "オペレーター：敵はこの宙域に集結しつつあります。"};
  static constexpr TextPair PHASE01_TEXT03{
      "", "オペレーター：敵が起動する前に奇襲をかけます。\n全艦、攻撃準備。"};
  static constexpr TextPair PHASE01_TEXT04{"", "オペレーター：敵の一部が起動しました！"};
  static constexpr TextPair PHASE01_TEXT05{"", "オペレーター：敵の主力が起動しました！"};
  // The opening event's texts, each held five frames longer than a message.
  static constexpr const TextPair* OPENING_TEXTS[] = {&PHASE01_TEXT01, &PHASE01_TEXT02,
                                                      &PHASE01_TEXT03};

  // One group of the idle fleet: what is placed where (an offset from BattleField), and at
  // which second of the target wait it wakes, with which orders and message.
  struct IdleGroup {
    int group;
    int count;
    ShipIdTable table;
    Position offset;
    int wakeSecond;
    bool target;  // a destroy target: woken with the target routine
    int attackMode;
    const TextPair* message;  // null: woken silently
  };
  // In the order of placement; each row: what is placed, then when and how it wakes.
  // clang-format off
  static constexpr IdleGroup IDLE_FLEET[] = {
      {SHIP_GROUP_TARGET_01, 2, ENEMY_ID_TABLE_02, {-2000, 0,     0},
        65, true,  ATTACK_MODE_NORMAL, &PHASE01_TEXT05},
      {SHIP_GROUP_TARGET_02, 2, ENEMY_ID_TABLE_02, { 2000, 0,     0},
        80, true,  ATTACK_MODE_NORMAL, nullptr},
      {SHIP_GROUP_TARGET_03, 2, ENEMY_ID_TABLE_02, {    0, 0,     0},
       105, true,  ATTACK_MODE_NORMAL, nullptr},
      {SHIP_GROUP_01,        1, ENEMY_ID_TABLE_01, {-3000, 0, -2000},
        20, false, ATTACK_MODE_LOW,    &PHASE01_TEXT04},
      {SHIP_GROUP_02,        1, ENEMY_ID_TABLE_01, { 3000, 0, -2000},
        35, false, ATTACK_MODE_LOW,    &PHASE01_TEXT04},
      {SHIP_GROUP_03,        1, ENEMY_ID_TABLE_01, {    0, 0, -2000},
        50, false, ATTACK_MODE_LOW,    &PHASE01_TEXT04},
  };
  // clang-format on

  // The group whose ship the opening camera shows.
  static constexpr int kShownGroup = SHIP_GROUP_TARGET_03;
  static constexpr double kWakeSpeed = 6.0;

  void PlaceIdleFleet();
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0008::PhaseStart_0001, &Mission0008::PhaseTask_0001,
                          &Mission0008::PhaseFinish_0001),
};

Mission0008::Mission0008(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0008", Mission0008Header(), kPhases) {}

ScriptTask<void> Mission0008::StartMission() {
  BeginMission(PLAYER_CONTROLL_DISABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> Mission0008::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0008::PhaseTask_0001() {
  co_await WaitForStart();
  PlaceIdleFleet();

  // The opening event: the camera drifts over the gathered fleet while the plan is told.
  EventModeOn();
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, MessageWaitTime * 3);
  const Position ship = EnemyShipPosition(shipIndex);
  CameraTravel({ship.x - 100, ship.y + 200, ship.z + 1500},
               {ship.x + 100, ship.y + 100, ship.z + 1000}, MessageWaitTime * 3);
  co_await SetWaitOrExit(5);
  for (const TextPair* text : OPENING_TEXTS) {
    Mission->ShowMessage(MESSAGE_BOTTOM, text->en, text->jp);
    co_await SetWaitOrExit(MessageWaitTime + 5);
  }
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);

  // The player's fleet warps in; the strike begins.
  co_await HomePositionSetting(SHIP_ADD_WARP_OUT);
  MarkTargets({SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02, SHIP_GROUP_TARGET_03});
  co_await AllTargetKillStart(60 * 60 * 3);  // three minutes
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, ATTACK_MODE_NONE);
  Mission->SetEnemyAI(SHIP_GROUP_TARGET_01, ENEMY_AI_STAND);

  co_await DestroyTargets(&Mission0008::enemyAdd);
  co_await Remnant(12);
  co_await Withdrawal();
  co_await Score();
}

ScriptTask<void> Mission0008::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

// The ships stand where they are placed until their group is woken.
void Mission0008::PlaceIdleFleet() {
  for (const IdleGroup& row : IDLE_FLEET) {
    const Position centre{BattleField.x + row.offset.x, BattleField.y + row.offset.y,
                          BattleField.z + row.offset.z};
    const int first = PlaceWave(row.count, row.table, centre, 1500, FLEET_FORMATION_HORIZONTAL_Z2,
                                row.group, SHIP_ADD_NORMAL);
    if (row.group == kShownGroup) shipIndex = first;
  }
}

// A group is woken at its second even when its ships are already destroyed; the messages are
// shown without holding up the wait.
ScriptTask<SecondResult> Mission0008::enemyAdd(int time) {
  for (const IdleGroup& row : IDLE_FLEET) {
    if (row.wakeSecond != time) continue;
    if (row.target) {
      SetEnemyTargetDefaultAI(row.group, BattleField, kWakeSpeed, row.attackMode);
    } else {
      SetEnemyDefaultAI(row.group, BattleField, kWakeSpeed, row.attackMode);
    }
    if (row.message != nullptr) {
      Mission->ShowMessage(MESSAGE_BOTTOM, row.message->en, row.message->jp);
    }
  }
  co_return SecondResult{FALSE, FALSE};
}

}  // namespace

const MissionDefinition& Mission0008Header() {
  static const MissionDefinition header{
      .id = MISSION_0008,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 7,
      .missionLabel_jp = "MISSION 1-6",
      .missionLabel_en = "MISSION 1-6",
      .missionTitle_jp = "奇襲作戦",
      .missionTitle_en = "Surprise attack",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "集結したまま停泊している敵艦隊を奇襲する。\n"
          "敵が態勢を立て直す前に、3分以内に\n"
          "3つの目標群を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0006,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0007,
      .usePlayCost = 250,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0008(MissionHost& host) {
  return std::make_unique<Mission0008>(host);
}

}  // namespace sortie::script
