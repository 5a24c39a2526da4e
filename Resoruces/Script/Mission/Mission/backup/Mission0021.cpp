// Mission0021, "MISSION 3-2" ("ヴェルガ宙域　要塞護衛 Ⅱ"): the second defence of the
// friendly fortress, without an opening event. The host runs the home-position setting.
#include <memory>

#include "Resoruces/Script/MissionSteps/EscortSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// The enemy's second wave comes at the fortress from far beyond it; the two target groups
// must fall before the clock runs out, and the fortress must stand.
class Mission0021 final : public EscortSteps {
 public:
  explicit Mission0021(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  // The fortress watch, once a second: with no fortress left the phase fails.
  ScriptTask<SecondResult> checkEscortDestroy(int time) {
    return EscortSteps::checkEscortDestroy(time, PHASE01_TEXT03);
  }

 private:
  // The mission's own values (its enemy kinds equal 3-1's, but each mission is tuned alone).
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
  static constexpr int kPhaseTime = 14400;  // 4 minutes

  // The fortress, and the area that every attacker keeps to.
  static constexpr BattleArea BattleField{0, -500, -4500, 2000};
  // Where the attackers gather, 7500 beyond the fortress and outside the area of their AI.
  static constexpr BattleArea kAttackersStart{0, -500, -12000, 2000};

  static constexpr FleetBatch kAttackers[] = {
      {5, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, kAttackersStart, 2000},
      {5, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, kAttackersStart, 2000},
      {4, ENEMY_ID_TABLE_03, SHIP_GROUP_01, kAttackersStart, 2000},
      {4, ENEMY_ID_TABLE_04, SHIP_GROUP_02, kAttackersStart, 2000},
  };
  static constexpr GroupAi kAttackerAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_TARGET_02, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 5.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField, 5.0, ATTACK_MODE_NORMAL},
  };

  static constexpr TextPair PHASE01_TEXT01{"", "敵の第二波が要塞に迫っている！"};
  static constexpr TextPair PHASE01_TEXT02{"", "敵艦隊を撃退し、要塞を死守せよ！"};
  static constexpr TextPair PHASE01_TEXT03{"", "要塞が破壊された……\n作戦は失敗だ。"};
  static constexpr TextPair PHASE01_TEXT04{"", "敵艦隊の撤退を確認した。"};
  static constexpr TextPair PHASE01_TEXT05{
      "", "貴艦隊の奮戦により要塞は守られた。\n今後の活躍にも期待している。"};
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0021::PhaseStart_0001, &Mission0021::PhaseTask_0001,
                          &Mission0021::PhaseFinish_0001),
};

Mission0021::Mission0021(MissionHost& host)
    : EscortSteps(host, "Mission/Mission/backup/Mission0021", Mission0021Header(), kPhases) {}

ScriptTask<void> Mission0021::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> Mission0021::PhaseStart_0001() {
  ReportPhaseStart();
  PlaceFortress(EscortShipID, BattleField);
  FortressesUnderAttack(kAttackers, kAttackerAi);
  co_return;
}

// Not one flow with 3-1 and 3-6: no opening event, and the commander's report follows the
// completion.
ScriptTask<void> Mission0021::PhaseTask_0001() {
  // The engine runs the home-position setting before the start.
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT01);
  co_await Message(PHASE01_TEXT02);

  SetEscortGoals(kTargetGroups, kPhaseTime);
  co_await Telop(TEROP_TYPE_ALL_ESCORT_START);
  co_await DestroyTargets(&Mission0021::checkEscortDestroy);

  co_await Withdrawal();
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Message(PHASE01_TEXT04);
  co_await Message(PHASE01_TEXT05);
  co_await Score();
}

ScriptTask<void> Mission0021::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0021Header() {
  static const MissionDefinition header{
      .id = MISSION_0021,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 21,
      .missionLabel_jp = "MISSION 3-2",
      .missionLabel_en = "MISSION 3-2",
      .missionTitle_jp = "ヴェルガ宙域　要塞護衛 Ⅱ",
      .missionTitle_en = "MISSION 3-2",
      .missionImagePath = "PlanetImage004.pvr",
      .missionDescription_jp =
          "敵がふたたび友軍要塞へ攻撃を仕掛けてきた。\n"
          "要塞を失うことなく、\n"
          "目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 5}},
      .fieldID = FIELD_ID_0005,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0020,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0020,
      .usePlayCost = 130,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0021(MissionHost& host) {
  return std::make_unique<Mission0021>(host);
}

}  // namespace sortie::script
