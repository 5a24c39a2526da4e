// The menu modules and the advert setting module: each file defines the function that gives
// its record.
#pragma once

#include "host/advert_setting.h"
#include "host/menu_definition.h"

namespace sortie::script {

const MenuDefinition& TitleUI();
const MenuDefinition& MainMenuUI();
const MenuDefinition& SettingUI();
const MenuDefinition& SupportUI();
const MenuDefinition& SupportUI_Android();
const MenuDefinition& DatabaseUI();
const MenuDefinition& DebugModeUI();
const MenuDefinition& DebugFormationUI();

const AdvertSetting& AdSetting();

}  // namespace sortie::script
