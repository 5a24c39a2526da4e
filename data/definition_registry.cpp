#include "data/definition_registry.h"

#include "data/check.h"
#include "data/definition_text.h"
#include "data/ship_text.h"

namespace sortie {

std::vector<DefinitionEntry> DefinitionModules() {
  std::vector<DefinitionEntry> entries;
  // Each kind appends its modules here.
  AddShipDefinitions(entries);
  AddBattlefieldAndMenuModules(entries);
  return entries;
}

std::vector<DefinitionEntry> DefinitionModules(const DefinitionData& data) {
  std::vector<DefinitionEntry> entries;
  const auto add = [&entries](const auto& records, std::string_view kind, auto text) {
    for (const auto& entry : records) {
      const auto* record = &entry.record;
      entries.push_back(DefinitionEntry{entry.module, kind,
                                        [record] { return ToFieldValue(*record); },
                                        [record, text, &entry] { return text(*record, entry); }});
    }
  };
  add(data.ships, "ship", [](const ShipDefinition& ship, const auto&) { return ShipAsText(ship); });
  add(data.fields, "field",
      [](const FieldDefinition& field, const auto&) { return FieldAsText(field); });
  add(data.objects, "game object",
      [](const GameObjectDefinition& object, const auto&) { return GameObjectAsText(object); });
  add(data.formations, "formation",
      [](const FormationModule& formations, const auto&) { return FormationAsText(formations); });
  const FormationModule* tables =
      data.formations.empty() ? nullptr : &data.formations.front().record;
  add(data.formationSets, "formation set", [tables](const FormationSetModule& sets, const auto&) {
    return FormationSetAsText(sets, tables);
  });
  add(data.menus, "menu", [](const MenuDefinition& menu, const auto& entry) {
    return MenuAsText(menu, MenuActionFamily(entry.module));
  });
  add(data.adverts, "advert",
      [](const AdvertSetting& setting, const auto&) { return AdvertsAsText(setting); });
  return entries;
}

}  // namespace sortie
