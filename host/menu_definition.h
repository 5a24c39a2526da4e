// Touch menus: a menu screen is a list of buttons. Each menu module (UI/TitleUI, ...) fills
// one MenuDefinition: a background, the layout of the list and one MenuItem per button with
// its English and Japanese label. When the player touches a button the engine acts on the
// button's id.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

// The background colour (three reals) and image file name; "" is no image.
struct Background {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  std::string image = {};
};

// The layout of the button list, in screen points.
struct TouchMenuSetting {
  double x = 0.0;  // position of the first button
  double y = 0.0;
  double w = 0.0;  // size of one button
  double h = 0.0;
  double fontSize = 0.0;
  double fontOffsetX = 0.0;  // position of the label inside its button
  double fontOffsetY = 0.0;
  int autoSlide = 0;     // 1: the list slides in by itself; 0: it stands still
  int MenuMax = 0;       // ordinary buttons: MenuItem00 up to MenuMax - 1
  int debugMenuMax = 0;  // further buttons after the ordinary ones
};

// One button, MenuItemNN.
struct MenuItem {
  int id = 0;  // what the engine acts on; equal to NN
  std::string label = {};
  std::string label_JP = {};
  std::string bgImage = {};  // "" is none
  int bgColor = 0;
  int debug = 0;  // 1 (any nonzero): offered only in a developer build
};

// A menu module. The members carry the module's names; MenuItem keeps each item under its
// two-digit index.
struct MenuDefinition {
  ::sortie::Background Background = {};
  ::sortie::TouchMenuSetting TouchMenuSetting = {};
  std::map<int, ::sortie::MenuItem> MenuItem = {};
};

std::span<const RecordField<Background>> FieldsOf(const Background*);
std::span<const RecordField<TouchMenuSetting>> FieldsOf(const TouchMenuSetting*);
std::span<const RecordField<MenuItem>> FieldsOf(const MenuItem*);
std::span<const RecordField<MenuDefinition>> FieldsOf(const MenuDefinition*);

// A button as the engine lays it out.
struct MenuButton {
  int index = 0;  // NN of MenuItemNN
  const MenuItem* item = nullptr;
  double x = 0.0;  // the button's rectangle
  double y = 0.0;
  double w = 0.0;
  double h = 0.0;
  double labelX = 0.0;  // where its label is drawn
  double labelY = 0.0;
};

// The buttons a menu offers: items 00 to MenuMax + debugMenuMax - 1 (an index the module
// leaves out is skipped), a developer button (debug 1) only in a developer build, laid out
// top to bottom from (x, y), each w by h. Gives none and says why in `error` for a negative
// count.
std::optional<std::vector<MenuButton>> ReadMenu(const MenuDefinition& menu, bool developerBuild,
                                                std::string& error);

// A menu module of the tree: its path ("UI/TitleUI") and its record.
struct MenuModuleEntry {
  std::string_view path;
  const MenuDefinition& (*definition)();
};

// Every menu module.
std::span<const MenuModuleEntry> MenuModules();

}  // namespace sortie
