// Mission0006, "MISSION 1-4" ("第二波攻撃 Ⅱ" / "Second wave attack Ⅱ"): a second wave
// whose two target groups must fall within two minutes, then a strong ship with escorts to
// destroy within one minute. The host runs the home-position setting.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// Two battles run one after the other on the same BattleField. Phase 2 reuses SHIP_GROUP_TARGET_01
// and SHIP_GROUP_01, so phase 1 has to withdraw its ships before it ends, or old and new ships
// would share groups and orders.
class Mission0006 final : public ChapterOneMission {
 public:
  explicit Mission0006(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();

 private:
  BattleArea BattleField{0, -500, -7500, 3000};

  // The wording lives in INTERCEPT_AGAIN_TEXT; change it there. It has to remain a compile-time
  // constant for this line to build.
  static constexpr TextPair PHASE01_TEXT01 = INTERCEPT_AGAIN_TEXT;
  static constexpr TextPair PHASE02_TEXT01{"", "オペレーター：強力な敵艦の出現を確認！"};
  static constexpr TextPair PHASE02_TEXT02{
      "", "オペレーター：これまでの敵とは違います。\n慎重に攻撃してください。"};
};

// Entry 2 is not reached by its place in the table: PhaseFinish_0001 has to chain it by number.
const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0006::PhaseStart_0001, &Mission0006::PhaseTask_0001,
                          &Mission0006::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0006::PhaseStart_0002, &Mission0006::PhaseTask_0002,
                          &Mission0006::PhaseFinish_0002),
};

Mission0006::Mission0006(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0006", Mission0006Header(), kPhases) {}

ScriptTask<void> Mission0006::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

// Phase 1: the second wave. It warps in on the first tick, while the host still holds the
// start for its home-position setting.

ScriptTask<void> Mission0006::PhaseStart_0001() {
  ReportPhaseStart();
  // The four targets come as two groups of two, so that each pair can have its own leader. They
  // start closer to the centre than the three escorts, 500 against 1500.
  PlaceWave(2, ENEMY_ID_TABLE_01, BattleField.pos(), 500, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  PlaceWave(2, ENEMY_ID_TABLE_01, BattleField.pos(), 500, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_TARGET_02, SHIP_ADD_WARP_OUT);
  PlaceWave(3, ENEMY_ID_TABLE_01, BattleField.pos(), 1500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
            SHIP_ADD_WARP_OUT);
  co_return;
}

ScriptTask<void> Mission0006::PhaseTask_0001() {
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT01);
  // Both pairs are named in one call, so the single clock and the single DestroyTargets() below
  // cover all four ships.
  MarkTargets({SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02});
  co_await AllTargetKillStart(60 * 60 * 2);  // two minutes

  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 6.0, ATTACK_MODE_HIGH);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_02, BattleField, 6.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 6.0, ATTACK_MODE_NORMAL);
  // Follows the placement in PhaseStart_0001, since a leader is set for a group that is already on
  // the field.
  Mission->SetLeaderShip(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, SHIP_LEADER_NORMAL);
  Mission->SetLeaderShip(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_02, SHIP_LEADER_NORMAL);

  co_await DestroyTargets();
  co_await Remnant(7);
  // No group is named here, unlike in 1-3. This clears the field for phase 2, which places its own
  // ships in the same groups.
  co_await Withdrawal();
  co_await Score();
}

ScriptTask<void> Mission0006::PhaseFinish_0001() {
  ReportPhaseFinish();
  // Without this call the mission would end after the first battle, as it does in the finish step
  // of phase 2.
  ChainPhase(2);
  co_return;
}

// Phase 2: a strong ship warps in with escorts, shown by the event camera, on an empty field.

ScriptTask<void> Mission0006::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  co_return;
}

ScriptTask<void> Mission0006::PhaseTask_0002() {
  // The track begun in StartMission stops here, and the event plays without music until the second
  // battle theme starts.
  Mission->StopBGM();
  // The index is kept because the camera needs this one ship, both for its position and as the
  // point to look at. With a count of one, it can mean no other ship of the wave.
  shipIndex = PlaceWave(1, ENEMY_ID_TABLE_02, BattleField.pos(), 1000, FLEET_FORMATION_RANDOM,
                        SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  PlaceWave(3, ENEMY_ID_TABLE_01, BattleField.pos(), 1500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
            SHIP_ADD_WARP_OUT);

  // The camera closes in on the strong ship; no enemy fires until the battle orders.
  EventModeOn();
  // The position is read once, so the camera path is fixed even if the ship moves. For a ship at
  // (0, -500, -7500) the camera goes from (-400, -100, -6800) to (-50, -500, -7100), closing from
  // 900 to about 403 units away.
  const Position ship = EnemyShipPosition(shipIndex);
  CameraTravel({ship.x - 400, ship.y + 400, ship.z + 700}, {ship.x - 50, ship.y, ship.z + 400},
               CameraCloseInTime);
  co_await SetWaitOrExit(5);
  // Holds the fire of the escorts as well as the strong ship. The two AI calls below pass new
  // attack modes and so lift the hold; dropping either would leave its group passive.
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, ATTACK_MODE_NONE);
  // Aims by index rather than by the position read above, for 240 ticks, four seconds.
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, 240);
  co_await StockMessage(MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 8.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 5.0, ATTACK_MODE_LOW);
  // Closes the EventModeOn() above before the targets are marked and the clock starts, so the
  // event takes nothing from the player's minute.
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);

  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await AllTargetKillStart(60 * 60);  // one minute, the warnings below included
  // The warnings cost 300 + 180 = 480 ticks, eight seconds, besides the messages themselves, so at
  // most 52 seconds are left when DestroyTargets() is reached.
  co_await SetWaitOrExit(300);
  co_await Message(PHASE02_TEXT01);
  co_await SetWaitOrExit(180);
  co_await Message(PHASE02_TEXT02);

  co_await DestroyTargets();
  co_await Remnant(15);
  co_await Withdrawal();
  // Announced in this phase alone; phase 1 goes from its withdrawal straight to Score(), as the
  // mission is not over there.
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> Mission0006::PhaseFinish_0002() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0006Header() {
  // A single record covers both phases; their time limits are not in it but in the
  // AllTargetKillStart() calls of the phase tasks.
  static const MissionDefinition header{
      .id = MISSION_0006,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 5,
      .missionLabel_jp = "MISSION 1-4",
      .missionLabel_en = "MISSION 1-4",
      .missionTitle_jp = "第二波攻撃 Ⅱ",
      .missionTitle_en = "Second wave attack Ⅱ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "前方の宙域に、敵の第二波がワープアウトしてくる。\n"
          "2つの目標群を2分以内に撃破したのち、\n"
          "続いて現れる強力な敵艦も仕留めよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0004,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0005,
      .usePlayCost = 250,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

// Gives other code a MissionModule without exposing the class, which is private to this file.
std::unique_ptr<MissionModule> LoadMission0006(MissionHost& host) {
  return std::make_unique<Mission0006>(host);
}

}  // namespace sortie::script
