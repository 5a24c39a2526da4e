// UI/TitleUI: the title screen: four buttons and two further ones, all offered.
// Like every menu module it uses plain values only; the engine acts on each button's id.
#include "Resoruces/Script/UI/MenuModules.h"

namespace sortie::script {

// Built once, on the first call; C++ makes concurrent first callers wait until the record is
// complete.
const MenuDefinition& TitleUI() {
  // The six entries are split between two counts: MenuMax 4 for keys 0 to 3 and debugMenuMax 2 for
  // keys 4 and 5. The last two carry debug = 0 like the rest, so that flag does not tell them
  // apart. Inserting a button among the first four shifts the numbers after it, and since the
  // engine acts on the id, each shifted button would then be taken for another one.
  static const MenuDefinition menu{
      .Background = {.r = 1.0, .g = 0.0, .b = 0.0, .image = ""},
      .TouchMenuSetting =
          {
              .x = 140.0,
              .y = 48.0,
              .w = 240.0,
              .h = 32,
              .fontSize = 22.0,
              .fontOffsetX = 8.0,
              .fontOffsetY = 4.0,
              .autoSlide = 1,
              .MenuMax = 4,
              .debugMenuMax = 2,
          },
      .MenuItem =
          {
              {0,
               {.id = 0,
                .label = "Game start",
                .label_JP = "ゲームスタート",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {1,
               {.id = 1,
                .label = "Cloud load",
                .label_JP = "データ引き継ぎ",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {2,
               {.id = 2,
                .label = "About Gameplay",
                .label_JP = "ゲームプレイについて",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {3,
               {.id = 3,
                .label = "Credit",
                .label_JP = "クレジット",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {4,
               {.id = 4,
                .label = "Save data management",
                .label_JP = "セーブデータの管理",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
              {5,
               {.id = 5,
                .label = "Imperial mode",
                .label_JP = "帝国モード",
                .bgImage = "",
                .bgColor = 0,
                .debug = 0}},
          },
  };
  // Returned by reference to the static, so no copy of the button list is made per call.
  return menu;
}

}  // namespace sortie::script
