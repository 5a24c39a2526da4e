// The menu modules and the advert setting module of the tree, by path. The engine takes the
// support menu of its platform: UI/SupportUI on iOS, UI/SupportUI_Android on Android.
#include "Resoruces/Script/UI/MenuModules.h"

#include "Resoruces/Script/define.h"

namespace sortie {

static_assert(kAdNone == AD_NONE && kAdAdmob == AD_ADMOB && kAdInterstitial == AD_INTERSTITIAL &&
              kAdInterstitialAndBanner == AD_INTERSTITIAL_AND_BANNER);

namespace {

constexpr MenuModuleEntry kMenuModules[] = {
    {"UI/TitleUI", &script::TitleUI},
    {"UI/MainMenuUI", &script::MainMenuUI},
    {"UI/SettingUI", &script::SettingUI},
    {"UI/SupportUI", &script::SupportUI},
    {"UI/SupportUI_Android", &script::SupportUI_Android},
    {"UI/DatabaseUI", &script::DatabaseUI},
    {"UI/DebugModeUI", &script::DebugModeUI},
    {"UI/DebugFormationUI", &script::DebugFormationUI},
};

constexpr AdvertSettingModuleEntry kAdvertSettingModules[] = {
    {"UI/AdSetting", &script::AdSetting},
};

}  // namespace

std::span<const MenuModuleEntry> MenuModules() {
  return kMenuModules;
}

std::span<const AdvertSettingModuleEntry> AdvertSettingModules() {
  return kAdvertSettingModules;
}

}  // namespace sortie
