/*
 * Builds the flat list of definition modules that tools walk, either from the program's own module
 * tree or from a DefinitionData held by the caller. Both builders expand the list in
 * data/definition_kinds.def into `add` calls, so the order of that list is the order of the kinds
 * in the result. An entry carries no finished output: its two closures make the field values or
 * the text when they are called. The KindText overloads pick the view by record type, and RecordOf
 * hides the two ways in which a tree module gives its record.
 */
#include "data/definition_registry.h"

#include "data/check.h"
#include "data/definition_text.h"
#include "data/ship_text.h"
#include "host/ship_definition.h"

namespace sortie {

namespace {

// The text view of one record of each kind. A formation set names its formations from the
// formation module `tables` (null: none to resolve them in); a menu shows what its buttons do,
// by its module's path.
std::string KindText(const ShipDefinition& ship, std::string_view, const FormationModule*) {
  return ShipAsText(ship);
}
std::string KindText(const FieldDefinition& field, std::string_view, const FormationModule*) {
  return FieldAsText(field);
}
std::string KindText(const GameObjectDefinition& object, std::string_view, const FormationModule*) {
  return GameObjectAsText(object);
}
std::string KindText(const FormationModule& formations, std::string_view, const FormationModule*) {
  return FormationAsText(formations);
}
std::string KindText(const FormationSetModule& sets, std::string_view,
                     const FormationModule* tables) {
  return FormationSetAsText(sets, tables);
}
std::string KindText(const MenuDefinition& menu, std::string_view module, const FormationModule*) {
  return MenuAsText(menu, MenuActionFamily(module));
}
std::string KindText(const AdvertSetting& setting, std::string_view, const FormationModule*) {
  return AdvertsAsText(setting);
}

// The record of a module of the tree.
const ShipDefinition& RecordOf(const ShipModuleEntry& module) {
  return module.record();
}
// The trailing return type removes this template for entries without definition(), and it hands a
// reference on as a reference instead of copying the record.
template <class Entry>
auto RecordOf(const Entry& module) -> decltype(module.definition()) {
  return module.definition();
}

}  // namespace

std::vector<DefinitionEntry> DefinitionModules() {
  std::vector<DefinitionEntry> entries;
  const auto formations = FormationModules();
  const FormationModule* tables = formations.empty() ? nullptr : &formations.front().definition();
  const auto add = [&entries, tables](std::string_view kind, const auto& modules) {
    for (const auto& module : modules) {
      // The closures keep the address of the row, not a copy, so the rows behind Modules() must
      // outlive the entries.
      entries.push_back(DefinitionEntry{
          module.path, kind, [&module] { return ToFieldValue(RecordOf(module)); },
          [&module, tables] { return KindText(RecordOf(module), module.path, tables); }});
    }
  };
#define SORTIE_DEFINITION_KIND(Name, Record, Modules, Member) add(Name, Modules());
#include "data/definition_kinds.def"
  return entries;
}

std::vector<DefinitionEntry> DefinitionModules(const DefinitionData& data) {
  std::vector<DefinitionEntry> entries;
  const FormationModule* tables =
      data.formations.empty() ? nullptr : &data.formations.front().record;
  const auto add = [&entries, tables](std::string_view kind, const auto& records) {
    for (const auto& entry : records) {
      // The path is a view of entry.module and the closures refer to `entry`, so growing or
      // clearing the vectors of `data` also invalidates the entries.
      entries.push_back(DefinitionEntry{
          entry.module, kind, [&entry] { return ToFieldValue(entry.record); },
          [&entry, tables] { return KindText(entry.record, entry.module, tables); }});
    }
  };
#define SORTIE_DEFINITION_KIND(Name, Record, Modules, Member) add(Name, data.Member);
#include "data/definition_kinds.def"
  return entries;
}

}  // namespace sortie
