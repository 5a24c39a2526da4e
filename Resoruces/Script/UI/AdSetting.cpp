// UI/AdSetting: the advert type of every screen state, state 0 first. Only the title (a banner)
// and the main menu (a full-screen advert and a banner) show adverts; battles and every other
// screen show none.
#include "Resoruces/Script/UI/MenuModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const AdvertSetting& AdSetting() {
  static const AdvertSetting setting{
      .STATE_AD_TYPE_TABLE =
          {
              AD_NONE,                     // 0: first state, without a named screen
              AD_NONE,                     // 1: credits
              AD_NONE,                     // 2: setup
              AD_ADMOB,                    // 3: title
              AD_INTERSTITIAL_AND_BANNER,  // 4: main menu
              AD_NONE,                     // 5: mission
              AD_NONE,                     // 6: garage
              AD_NONE,                     // 7: battle
              AD_NONE,                     // 8: database
              AD_NONE,                     // 9: web
              AD_NONE,                     // 10: other screens
          },
  };
  return setting;
}

}  // namespace sortie::script
