/*
 * Turns definition records into aligned plain text for a person to read. Fields and game objects
 * take a generic route: ToFieldValue lists their members, RecordLines makes a line of each, with a
 * callback for those that need a view of their own, and Render aligns the result. Formations are
 * drawn as a plan on a grid and then as a table of slots, while menus and adverts build their
 * tables straight from the struct. Data that doesn't fit its expected shape is still printed, with
 * a note saying what is off. The functions keep no state between calls.
 */
#include "data/definition_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "host/define_names.h"
#include "host/module_tree.h"
#include "util/quoting.h"

namespace sortie {

namespace {

// A real as its shortest exact text, always with a decimal point: 1.0, -0.4, 0.075.
std::string Real(double value) {
  if (value == 0.0) value = 0.0;  // no "-0.0"
  char buffer[32];
  // to_chars writes no terminating zero, so the text has to end at result.ptr. The longest
  // shortest-form double takes 24 characters, which fits the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Whole numbers come out as "1" and get ".0". A text with an exponent such as "1e+30" stays as
  // it is, and the "n" in the search set keeps "inf" and "nan" from getting a decimal part.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

// Pads to at least eight hex digits, so 255 becomes 0x000000ff and colours line up under each
// other.
std::string Hex(long long value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08llx", static_cast<unsigned long long>(value));
  return buffer;
}

// An integer by its name in `family` when it has one ("FIELD_ID_0001", "INVALID").
std::string Named(long long value, std::string_view family) {
  // Falls back to the decimal number both when the family name is unknown and when the family has
  // no name for the value, so the reader still sees what is stored.
  if (const auto found = FamilyByName(family)) {
    const std::string_view name = ValueName(*found, static_cast<int>(value));
    if (!name.empty()) return std::string(name);
  }
  return std::to_string(value);
}

// A value on one line: numbers and names as they are, texts quoted, lists and records as
// their members separated by commas.
std::string Inline(const FieldValue& value) {
  switch (value.kind) {
    case FieldValue::Kind::None:
      return "-";
    case FieldValue::Kind::Int:
      return Named(value.integer, value.family);
    case FieldValue::Kind::Real:
      return Real(value.real);
    case FieldValue::Kind::Text:
      return util::QuotedText(value.text);
    // A list gets no brackets, so nested lists run together: (1, 2) and (3) held as lists inside a
    // list print as "1, 2, 3". Maps and records do get brackets.
    case FieldValue::Kind::List: {
      std::string text;
      for (const FieldValue& item : value.list)
        text += (text.empty() ? "" : ", ") + Inline(item);
      return text;
    }
    case FieldValue::Kind::Map: {
      std::string text;
      for (const auto& [key, item] : value.entries)
        text += (text.empty() ? "" : ", ") + std::to_string(key) + ": " + Inline(item);
      return "{" + text + "}";
    }
    case FieldValue::Kind::Record: {
      std::string text;
      // The field names are left out and only the order tells the members apart. A member without
      // a value prints as "-", which keeps the later ones in their places.
      for (const auto& [name, item] : value.fields)
        text += (text.empty() ? "" : ", ") + Inline(item);
      return "(" + text + ")";
    }
  }
  // Reached only by a kind that has no case above.
  return {};
}

// Right-aligns `text` in `width` columns.
std::string Pad(std::string_view text, std::size_t width) {
  // The comparison comes before the subtraction because the sizes are unsigned and would wrap. A
  // text wider than the column is returned whole, never cut, and pushes the rest of its line to
  // the right.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}
// Left-aligns `text` in `width` columns.
std::string PadRight(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Lines of "name  value", names aligned; a line may carry further lines below it.
struct Line {
  std::string name;
  std::string value;
  std::vector<std::string> below = {};
};

// Takes two passes, since the column of the values depends on the longest name of all the lines.
std::string Render(std::string_view title, const std::vector<Line>& lines) {
  std::size_t width = 0;
  for (const Line& line : lines)
    width = std::max(width, line.name.size());
  std::string text = std::string(title) + "\n";
  for (const Line& line : lines) {
    text += "  " + PadRight(line.name, width) + "  " + line.value;
    // An empty value would leave the padding of the name at the end of the line. The loop stops at
    // the newline of the line before, so it can't eat into earlier output.
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    text += "\n";
    for (const std::string& below : line.below)
      text += "    " + below + "\n";
  }
  return text;
}

// The lines of a record's fields that have a value, each made by `special` when it has a
// view of its own and inline otherwise.
template <class Special>
std::vector<Line> RecordLines(const FieldValue& record, Special special) {
  std::vector<Line> lines;
  for (const auto& [name, value] : record.fields) {
    // Members without a value and empty lists are dropped before `special` is asked, so the
    // callbacks never see them and an empty table gets no line at all.
    if (!value.HasValue()) continue;
    if (value.kind == FieldValue::Kind::List && value.list.empty()) continue;
    if (std::optional<Line> line = special(name, value)) {
      lines.push_back(std::move(*line));
    } else {
      lines.push_back({name, Inline(value)});
    }
  }
  return lines;
}

std::string TitleOf(long long id, std::string_view family, std::string_view kind) {
  return std::string(kind) + " " + Named(id, family);
}

}  // namespace

std::string FieldAsText(const FieldDefinition& field) {
  const FieldValue record = ToFieldValue(field);
  // The generic record decides which members appear and in what order. For the two tables the
  // callback then reads the typed `field`, because it needs the grid size and plain numbers rather
  // than FieldValue items.
  const auto special = [&](const std::string& name,
                           const FieldValue& value) -> std::optional<Line> {
    if (name == "skydoomFile") return Line{name, util::QuotedText(value.text) + "  (sky dome)"};
    if (name == "skyboxFile") return Line{name, util::QuotedText(value.text) + "  (sky box)"};
    // Matches by part of the name, so a new integer member with "Color" in its name is shown in
    // hex without a change here. Colours stored as lists go on to the inline view.
    if (name.find("Color") != std::string::npos && value.kind == FieldValue::Kind::Int)
      return Line{name, Hex(value.integer)};
    if (name == "fieldTable") {
      // Negative sizes become 0 before the cast, because -1 as a size_t would be a huge number.
      const std::size_t across = field.fieldW > 0 ? static_cast<std::size_t>(field.fieldW) : 0;
      const std::size_t down = field.fieldH > 0 ? static_cast<std::size_t>(field.fieldH) : 0;
      // The row loop below indexes by row * across + column, so it may run only when the product
      // matches the table. A 4 x 3 grid needs 12 cells; with 11 the cells are printed inline with
      // a note instead.
      if (across == 0 || across * down != field.fieldTable.size()) {
        return Line{name, Inline(value) + "  (" + std::to_string(field.fieldTable.size()) +
                              " cells, not fieldW x fieldH)"};
      }
      std::size_t width = 1;
      for (int cell : field.fieldTable)
        width = std::max(width, std::to_string(cell).size());
      // The product is taken in long long, since cells times cell size could overflow an int. With
      // fieldW 64 and fieldSize 1000 the width reads 64000.
      Line line{name, std::to_string(across) + " x " + std::to_string(down) + " cells, " +
                          std::to_string(static_cast<long long>(field.fieldW) * field.fieldSize) +
                          " x " +
                          std::to_string(static_cast<long long>(field.fieldH) * field.fieldSize) +
                          " world units"};
      for (std::size_t row = 0; row < down; ++row) {
        std::string cells;
        for (std::size_t column = 0; column < across; ++column) {
          cells += (column ? " " : "") +
                   Pad(std::to_string(field.fieldTable[row * across + column]), width);
        }
        line.below.push_back(cells);
      }
      return line;
    }
    if (name == "gameObject01_pos") {
      const std::vector<double>& pos = field.gameObject01_pos;
      // The loop below reads pos[i + 1] and pos[i + 2], so a list whose length is no multiple of 3
      // must leave here.
      if (pos.size() % 3 != 0) {
        return Line{name, Inline(value) + "  (" + std::to_string(pos.size()) +
                              " numbers, not whole triples)"};
      }
      const std::size_t count = pos.size() / 3;
      Line line{name, std::to_string(count) + (count == 1 ? " placement" : " placements")};
      for (std::size_t i = 0; i < pos.size(); i += 3) {
        line.below.push_back("(" + Real(pos[i]) + ", " + Real(pos[i + 1]) + ", " +
                             Real(pos[i + 2]) + ")");
      }
      return line;
    }
    return std::nullopt;
  };
  return Render(TitleOf(field.id, "FieldId", "Field"), RecordLines(record, special));
}

std::string GameObjectAsText(const GameObjectDefinition& object) {
  const FieldValue record = ToFieldValue(object);
  const auto special = [&](const std::string& name,
                           const FieldValue& value) -> std::optional<Line> {
    if (name == "life") {
      if (value.integer == kIndestructibleLife) return Line{name, "INVALID (cannot be destroyed)"};
      return Line{name, std::to_string(value.integer) + " hits"};
    }
    return std::nullopt;
  };
  return Render(TitleOf(object.gameObjectID, "GameObjectId", "Game object"),
                RecordLines(record, special));
}

namespace {

// A plan of values on the formation grid: rows by depth (front first), columns by x in steps
// of 10. Slots whose depths differ by less than 1 unit share a row.
std::vector<std::string> Plan(const FormationSlots& slots,
                              std::string (*cell)(std::size_t slot, const FormationSlot&)) {
  std::vector<std::size_t> order(slots.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    order[k] = k;
  // Ascending z puts the front, which has the most negative z, first. The stable sort keeps slots
  // of equal depth in slot order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return slots[a].z < slots[b].z; });
  std::vector<std::vector<std::size_t>> rows;
  for (std::size_t k : order) {
    // Each slot is compared with the one added last, not with the first of the row, so small steps
    // can chain: depths -30, -29.5 and -29 share one row although its ends are 1 unit apart.
    if (rows.empty() || slots[k].z - slots[rows.back().back()].z >= 1.0) rows.emplace_back();
    rows.back().push_back(k);
  }
  const auto column = [&](std::size_t k) {
    // Rounds to the nearest step, halves away from zero: x 14 falls in column 1 and x -15 in
    // column -2.
    return static_cast<long>(std::lround(slots[k].x / 10.0));
  };
  // Both ends start at 0, so the column for x = 0 is in the plan even when all slots lie to one
  // side.
  long first = 0, last = 0;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    first = std::min(first, column(k));
    last = std::max(last, column(k));
  }
  constexpr std::size_t kCell = 6;
  constexpr std::size_t kLabel = 8;
  std::vector<std::string> lines;
  std::string header = Pad("x", kLabel);
  for (long c = first; c <= last; ++c)
    header += Pad(std::to_string(c * 10), kCell);
  lines.push_back(header);
  for (const std::vector<std::size_t>& row : rows) {
    // The row's depth is the one most of its slots have.
    std::map<double, int> depths;
    for (std::size_t k : row)
      ++depths[slots[k].z];
    // On a tie max_element keeps the first entry, and the map is ordered by depth, so the depth
    // nearer the front wins. Slots at -30, -30 and -29.5 give the label -30.0.
    const double depth =
        std::max_element(depths.begin(), depths.end(), [](const auto& a, const auto& b) {
          return a.second < b.second;
        })->first;
    std::map<long, std::string> cells;
    for (std::size_t k : row) {
      std::string& text = cells[column(k)];
      // Slots that land in the same cell are joined, as in "3/7", with the one further forward
      // first, so none vanishes from the plan.
      text += (text.empty() ? "" : "/") + cell(k, slots[k]);
    }
    std::string line = "z" + Pad(Real(depth), kLabel - 1);
    for (long c = first; c <= last; ++c) {
      const auto found = cells.find(c);
      line += Pad(found == cells.end() ? "." : found->second, kCell);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string FormationAsText(const FormationEntry& formation) {
  std::string text = Named(formation.id, "Formation") + "\n";
  std::string error;
  const std::optional<FormationSlots> slots = ReadFormationTable(formation.table, error);
  // A table that can't be read has no slots to plan, so its raw rows are listed with their numbers
  // next to the error, which lets the reader find the bad one.
  if (!slots) {
    text += "  not a formation: " + error + "\n";
    for (std::size_t k = 0; k < formation.table.size(); ++k)
      text +=
          "  " + Pad(std::to_string(k), 2) + "  " + Inline(ToFieldValue(formation.table[k])) + "\n";
    return text;
  }
  text += "  slots (front row at the top):\n";
  for (const std::string& line :
       Plan(*slots, [](std::size_t k, const FormationSlot&) { return std::to_string(k); }))
    text += "  " + line + "\n";
  // The second plan is left out when no slot turns, as it would show only zeros.
  const bool turned = std::any_of(slots->begin(), slots->end(),
                                  [](const FormationSlot& slot) { return slot.turn != 0.0; });
  if (turned) {
    text += "  turns in degrees (positive: bow towards negative x):\n";
    for (const std::string& line :
         Plan(*slots, [](std::size_t, const FormationSlot& slot) { return Real(slot.turn); }))
      text += "  " + line + "\n";
  }
  // The spacing of this heading matches the widths 4, 7, 6, 7 and 7 in the loop below; change them
  // together.
  text += "  slot      x     y      z   turn\n";
  for (std::size_t k = 0; k < slots->size(); ++k) {
    const FormationSlot& slot = (*slots)[k];
    text += "  " + Pad(std::to_string(k), 4) + Pad(Real(slot.x), 7) + Pad(Real(slot.y), 6) +
            Pad(Real(slot.z), 7) + Pad(Real(slot.turn), 7) + "\n";
  }
  return text;
}

std::string FormationAsText(const FormationModule& formations) {
  std::string text;
  for (const FormationEntry& formation : formations.formations)
    text += (text.empty() ? "" : "\n") + FormationAsText(formation);
  return text;
}

std::string FormationSetAsText(const FormationSetModule& sets, const FormationModule* formations) {
  std::vector<Line> lines;
  for (const NamedFormationSet& set : FormationSets(sets)) {
    const std::vector<int>& entries = *set.entries;
    if (entries.empty()) continue;
    // `read` ends as the number of entries before the first FORMATION_NONE, or as the full size
    // when there is none. A set of 32 with two formations, a FORMATION_NONE and one more formation
    // gives "2 of 32 entries" and one further formation below.
    std::size_t read = 0;
    while (read < entries.size() && entries[read] != kFormationNone)
      ++read;
    Line line{std::string(set.name),
              std::to_string(read) + " of " + std::to_string(entries.size()) + " entries"};
    // The formations, a few to a line.
    constexpr std::size_t kPerLine = 6;
    for (std::size_t i = 0; i < read; i += kPerLine) {
      std::string names;
      for (std::size_t j = i; j < std::min(read, i + kPerLine); ++j)
        names += (j > i ? ", " : "") + Named(entries[j], "Formation");
      line.below.push_back(names);
    }
    const auto further = std::count_if(entries.begin() + static_cast<std::ptrdiff_t>(read),
                                       entries.end(), [](int e) { return e != kFormationNone; });
    if (further > 0) {
      line.below.push_back(std::to_string(further) +
                           " further formations after the first FORMATION_NONE are not read");
    }
    if (formations) {
      std::string error;
      // Only the error text is wanted here. The names above are printed either way, so a set that
      // can't be resolved still shows its content.
      if (!ReadFormationSet(entries, *formations, error)) line.below.push_back("error: " + error);
    }
    lines.push_back(std::move(line));
  }
  return Render("Formation sets", lines);
}

std::string MenuAsText(const MenuDefinition& menu, std::optional<Family> actions) {
  std::string text;
  const Background& background = menu.Background;
  text +=
      "Background        r " + Real(background.r) + "  g " + Real(background.g) + "  b " +
      Real(background.b) +
      (background.image.empty() ? "  no image" : "  image " + util::QuotedText(background.image)) +
      "\n";
  const TouchMenuSetting& layout = menu.TouchMenuSetting;
  text += "TouchMenuSetting  at (" + Real(layout.x) + ", " + Real(layout.y) + "), buttons " +
          Real(layout.w) + " x " + Real(layout.h) + ", font " + Real(layout.fontSize) + " at (" +
          Real(layout.fontOffsetX) + ", " + Real(layout.fontOffsetY) + "), " +
          (layout.autoSlide ? "slides in" : "stands still") + "\n";
  const int count = layout.MenuMax + layout.debugMenuMax;
  text += "Buttons           " + std::to_string(count) + " (MenuMax " +
          std::to_string(layout.MenuMax) + " + debugMenuMax " +
          std::to_string(layout.debugMenuMax) + ")\n";

  // The bgImage and bgColor columns appear only when at least one item uses them, which keeps the
  // table of a plain menu narrow.
  const bool images = std::any_of(menu.MenuItem.begin(), menu.MenuItem.end(),
                                  [](const auto& item) { return !item.second.bgImage.empty(); });
  const bool colours = std::any_of(menu.MenuItem.begin(), menu.MenuItem.end(),
                                   [](const auto& item) { return item.second.bgColor != 0; });
  struct Row {
    std::vector<std::string> cells;
  };
  // The headings must be pushed in the same order and under the same conditions as the cells in
  // the row loop below, because a cell finds its column by position alone.
  std::vector<std::string> head = {"item", "id", "label", "offered"};
  if (actions) head.push_back("action");
  if (images) head.push_back("bgImage");
  if (colours) head.push_back("bgColor");
  head.push_back("label_JP");
  std::vector<Row> rows;
  const auto itemName = [](int index) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", index);
    return std::string(buffer);
  };
  // Joins the numbers the counts promise with those the menu really has. With a count of 3 and
  // items 0, 2 and 5 the rows are 00, 01 as "(no item)", 02, and 05 as not read.
  std::set<int> indices;
  for (int index = 0; index < count; ++index)
    indices.insert(index);
  for (const auto& [index, item] : menu.MenuItem)
    indices.insert(index);
  for (int index : indices) {
    const auto found = menu.MenuItem.find(index);
    Row row;
    row.cells.push_back(itemName(index));
    // This row stops after three cells, so the width and render loops go by the size of each row
    // and not by that of the heading.
    if (found == menu.MenuItem.end()) {
      row.cells.push_back("-");
      row.cells.push_back("(no item)");
      rows.push_back(std::move(row));
      continue;
    }
    const MenuItem& item = found->second;
    row.cells.push_back(std::to_string(item.id));
    row.cells.push_back(util::QuotedText(item.label));
    const bool counted = index >= 0 && index < count;
    row.cells.push_back(!counted ? "not read (past the count)"
                                 : (item.debug != 0 ? "developer build" : "always"));
    if (actions) {
      // The action is looked up by the item's id, not by its number in the menu, so the two can
      // differ where an id doesn't equal its number.
      const std::string_view action = ValueName(*actions, item.id);
      row.cells.push_back(action.empty() ? "-" : std::string(action));
    }
    if (images) row.cells.push_back(util::QuotedText(item.bgImage));
    if (colours) row.cells.push_back(Hex(item.bgColor));
    row.cells.push_back(util::QuotedText(item.label_JP));
    rows.push_back(std::move(row));
  }
  std::vector<std::size_t> widths(head.size());
  for (std::size_t c = 0; c < head.size(); ++c)
    widths[c] = head[c].size();
  for (const Row& row : rows) {
    // The last cell of a row is printed without padding and so doesn't count towards the width.
    // Writing c + 1 < size, not c < size - 1, avoids wrapping below zero for an empty row.
    for (std::size_t c = 0; c + 1 < row.cells.size(); ++c)
      widths[c] = std::max(widths[c], row.cells[c].size());
  }
  const auto render = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c)
      line += "  " + (c + 1 < cells.size() ? PadRight(cells[c], widths[c]) : cells[c]);
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    return line + "\n";
  };
  text += render(head);
  for (const Row& row : rows)
    text += render(row.cells);
  return text;
}

std::string AdvertsAsText(const AdvertSetting& setting) {
  const auto states = FamilyMembers(Family::ScreenState);
  std::size_t width = std::string_view("screen").size();
  for (const NamedValue& state : states)
    width = std::max(width, state.name.size());
  std::string text = "STATE_AD_TYPE_TABLE\n  state  " + PadRight("screen", width) + "  advert\n";
  // Takes the longer of the table and the family so that a mismatch shows either way: with 10
  // states and 8 entries, rows 8 and 9 read "past the table", while surplus entries get "(no such
  // state)".
  const std::size_t rows = std::max(setting.STATE_AD_TYPE_TABLE.size(), states.size());
  for (std::size_t k = 0; k < rows; ++k) {
    const std::string_view screen = ValueName(Family::ScreenState, static_cast<int>(k));
    std::string advert;
    if (k < setting.STATE_AD_TYPE_TABLE.size()) {
      advert = Named(setting.STATE_AD_TYPE_TABLE[k], "AdType");
    } else {
      advert = "AD_NONE (past the table)";
    }
    text += "  " + Pad(std::to_string(k), 5) + "  " +
            PadRight(screen.empty() ? "(no such state)" : screen, width) + "  " + advert + "\n";
  }
  text += "  a state past the table shows AD_NONE\n";
  return text;
}

// The result decides whether MenuAsText prints an action column: with nullopt it leaves the column
// out. A new menu whose ids have a family in define needs a line here to show its actions.
std::optional<Family> MenuActionFamily(std::string_view menuPath) {
  const std::string_view name = BareName(menuPath);
  if (name == "TitleUI") return Family::TitleMenu;
  if (name == "MainMenuUI") return Family::MainMenu;
  if (name == "SettingUI") return Family::SettingMenu;
  if (name == "SupportUI" || name == "SupportUI_Android") return Family::SupportMenu;
  if (name == "DatabaseUI") return Family::DatabaseMenu;
  if (name == "DebugModeUI") return Family::DebugMenu;
  if (name == "DebugFormationUI") return Family::DebugFormationMenu;
  return std::nullopt;
}

}  // namespace sortie
