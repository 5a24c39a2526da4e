// The menu modules and the advert setting module: each file defines the function that gives
// its record.
#pragma once

#include "host/advert_setting.h"
#include "host/menu_definition.h"

namespace sortie::script {

#define SORTIE_MENU(Name, Folder) const MenuDefinition& Name();
#define SORTIE_ADVERT(Name, Folder) const AdvertSetting& Name();
#include "Resoruces/Script/DefinitionModules.def"

}  // namespace sortie::script
