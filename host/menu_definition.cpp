/*
 * Lists the fields of the menu records and turns a filled menu into positioned buttons. ReadMenu
 * walks the item indices in ascending order, drops what this build does not offer, and stacks the
 * rest downwards. The buttons point at items inside the menu passed in, so that menu must outlive
 * them.
 */
#include "host/menu_definition.h"

namespace sortie {

std::span<const RecordField<Background>> FieldsOf(const Background*) {
  static const RecordField<Background> fields[] = {
      Field<&Background::r>("r"),
      Field<&Background::g>("g"),
      Field<&Background::b>("b"),
      Field<&Background::image>("image"),
  };
  return fields;
}

std::span<const RecordField<TouchMenuSetting>> FieldsOf(const TouchMenuSetting*) {
  using T = TouchMenuSetting;
  static const RecordField<T> fields[] = {
      Field<&T::x>("x"),
      Field<&T::y>("y"),
      Field<&T::w>("w"),
      Field<&T::h>("h"),
      Field<&T::fontSize>("fontSize"),
      Field<&T::fontOffsetX>("fontOffsetX"),
      Field<&T::fontOffsetY>("fontOffsetY"),
      Field<&T::autoSlide>("autoSlide"),
      Field<&T::MenuMax>("MenuMax"),
      Field<&T::debugMenuMax>("debugMenuMax"),
  };
  return fields;
}

std::span<const RecordField<MenuItem>> FieldsOf(const MenuItem*) {
  static const RecordField<MenuItem> fields[] = {
      Field<&MenuItem::id>("id"),
      Field<&MenuItem::label>("label"),
      Field<&MenuItem::label_JP>("label_JP"),
      Field<&MenuItem::bgImage>("bgImage"),
      Field<&MenuItem::bgColor>("bgColor"),
      Field<&MenuItem::debug>("debug"),
  };
  return fields;
}

std::span<const RecordField<MenuDefinition>> FieldsOf(const MenuDefinition*) {
  static const RecordField<MenuDefinition> fields[] = {
      Field<&MenuDefinition::Background>("Background"),
      Field<&MenuDefinition::TouchMenuSetting>("TouchMenuSetting"),
      Field<&MenuDefinition::MenuItem>("MenuItem"),
  };
  return fields;
}

std::optional<std::vector<MenuButton>> ReadMenu(const MenuDefinition& menu, bool developerBuild,
                                                std::string& error) {
  const TouchMenuSetting& layout = menu.TouchMenuSetting;
  // Each count is tested by itself, because 5 and -2 would add up to a plausible 3.
  if (layout.MenuMax < 0 || layout.debugMenuMax < 0) {
    error = "MenuMax and debugMenuMax are " + std::to_string(layout.MenuMax) + " and " +
            std::to_string(layout.debugMenuMax) + "; counts cannot be negative";
    return std::nullopt;
  }
  std::vector<MenuButton> buttons;
  // Both counts form one run of indices: 3 and 2 cover items 0 to 4. Which items are for
  // developers is decided by their debug field, not by this split.
  const int count = layout.MenuMax + layout.debugMenuMax;
  for (int index = 0; index < count; ++index) {
    const auto found = menu.MenuItem.find(index);
    if (found == menu.MenuItem.end()) continue;
    const MenuItem& item = found->second;
    if (item.debug != 0 && !developerBuild) continue;
    // The row comes from the buttons placed so far, not from the index, so skipped items leave no
    // hole: with y 100 and h 40, items 0 and 2 get tops 100 and 140.
    const double top = layout.y + layout.h * static_cast<double>(buttons.size());
    buttons.push_back(MenuButton{index, &item, layout.x, top, layout.w, layout.h,
                                 layout.x + layout.fontOffsetX, top + layout.fontOffsetY});
  }
  // An empty list is still a success; only a negative count gives nullopt.
  return buttons;
}

}  // namespace sortie
