// Every definition module of the tree, for tools: its path, its kind, its record as field
// values and its text view.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

struct DefinitionEntry {
  std::string_view path;  // "Ship/R_Ship/SHIP0001"
  std::string_view kind;  // "ship", "field", "game object", "formation", "menu", "advert"
  std::function<FieldValue()> value;
  std::function<std::string()> text;
};

// In the order of the tree: ships, fields, game objects, formations, menus, adverts.
std::vector<DefinitionEntry> DefinitionModules();

struct DefinitionData;
// The definition modules of other data (an export read back), in its order; the entries refer
// to `data`, which must outlive them.
std::vector<DefinitionEntry> DefinitionModules(const DefinitionData& data);

}  // namespace sortie
