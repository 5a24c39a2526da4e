// Text views of the definition records for people: aligned, short, enumeration values by
// their `define` names, fields without a value left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Resoruces/Script/define.h"
#include "data/definition_registry.h"
#include "host/advert_setting.h"
#include "host/field_definition.h"
#include "host/formation.h"
#include "host/game_object_definition.h"
#include "host/menu_definition.h"

namespace sortie {

// A field's values, its cells as a grid and its placements one triple a line.
std::string FieldAsText(const FieldDefinition& field);
std::string GameObjectAsText(const GameObjectDefinition& object);
// One formation: a plan of its slots on the grid (the front row at the top, x across), the
// turns on the same plan where any ship is turned, and its slot rows.
std::string FormationAsText(const FormationEntry& formation);
// Every formation of the formation module.
std::string FormationAsText(const FormationModule& formations);
// Each set with the formations it offers. Given the formation module, a set whose entries do
// not all resolve says which one does not.
std::string FormationSetAsText(const FormationSetModule& sets,
                               const FormationModule* formations = nullptr);
// A menu's background, layout and buttons; with the family of the menu's actions
// (MenuActionFamily) each button also shows what it does.
std::string MenuAsText(const MenuDefinition& menu, std::optional<Family> actions = std::nullopt);
// The advert type of every screen state.
std::string AdvertsAsText(const AdvertSetting& setting);

// The family that names the actions of a menu module's buttons ("UI/TitleUI" -> TitleMenu).
std::optional<Family> MenuActionFamily(std::string_view menuPath);

}  // namespace sortie
