// UI/DatabaseUI: the database: the player's and the enemy's ships, and snapshots.
// Like every menu module it uses plain values only; the engine acts on each button's id.
#include "Resoruces/Script/UI/MenuModules.h"

namespace sortie::script {

// MenuModules() lists this function by address under "UI/DatabaseUI", so the menu is built at the
// first call, not when the table is. The signature has to stay the one the table's entries take.
const MenuDefinition& DatabaseUI() {
  // Each button's number is written twice, as its key and as its id, and the two agree from 0 to
  // 3. MenuMax is 4 to match these entries. Following the same pattern, a fifth button takes key
  // 4, id 4 and a MenuMax of 5.
  static const MenuDefinition menu{
      .Background = {.r = 1.0, .g = 0.0, .b = 0.0, .image = ""},
      .TouchMenuSetting =
          {
              .x = 8.0,
              .y = 0.0,
              .w = 200.0,
              .h = 34,
              .fontSize = 20.0,
              .fontOffsetX = 16.0,
              .fontOffsetY = 7.0,
              .autoSlide = 1,
              .MenuMax = 4,
              .debugMenuMax = 0,
          },
      .MenuItem =
          {
              {0,
               {.id = 0,
                .label = "Back to main",
                .label_JP = "メインに戻る",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {1,
               {.id = 1,
                .label = "Player Ship",
                .label_JP = "プレイヤー戦艦閲覧",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {2,
               {.id = 2,
                .label = "Enemy Ship",
                .label_JP = "敵戦艦閲覧",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {3,
               {.id = 3,
                .label = "Snapshot",
                .label_JP = "スナップショット",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
          },
  };
  return menu;
}

}  // namespace sortie::script
