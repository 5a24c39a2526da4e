// The menu modules and the advert setting module of the tree, by path. The engine takes the
// support menu of its platform: UI/SupportUI on iOS, UI/SupportUI_Android on Android.
#include "Resoruces/Script/UI/MenuModules.h"

#include "Resoruces/Script/define.h"

namespace sortie {

static_assert(kAdNone == AD_NONE && kAdAdmob == AD_ADMOB && kAdInterstitial == AD_INTERSTITIAL &&
              kAdInterstitialAndBanner == AD_INTERSTITIAL_AND_BANNER);

namespace {

constexpr MenuModuleEntry kMenuModules[] = {
#define SORTIE_MENU(Name, Folder) {Folder #Name, &script::Name},
#include "Resoruces/Script/DefinitionModules.def"
};

constexpr AdvertSettingModuleEntry kAdvertSettingModules[] = {
#define SORTIE_ADVERT(Name, Folder) {Folder #Name, &script::Name},
#include "Resoruces/Script/DefinitionModules.def"
};

}  // namespace

std::span<const MenuModuleEntry> MenuModules() {
  return kMenuModules;
}

std::span<const AdvertSettingModuleEntry> AdvertSettingModules() {
  return kAdvertSettingModules;
}

}  // namespace sortie
