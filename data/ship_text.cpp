/*
 * Turns a ship record into readable text in one pass over the ship's field table, in that table's
 * order. ShipAsText watches for the field that opens the next group, sends ordinary values through
 * Format to a labelled line, and hands indexed families to FamilyTable, which formats each cell
 * the same way. All output gathers in one Writer, whose text is taken at the end. Headings are
 * written only once a group has something to show, so the order of the field table and of the
 * group list must agree.
 */
#include "data/ship_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "host/define_names.h"
#include "util/aligned_table.h"

namespace sortie {

namespace {

// Fields that hold a packed colour 0xAARRGGBB.
bool IsPackedColour(std::string_view field) {
  return field == "beamColor" || field == "color" || field == "color0" || field == "color1";
}

// Keeps a real recognisable as one: 5 prints as "5" under %g and becomes "5.0", while "0.25",
// "1e+06", "inf" and "nan" already hold one of the searched characters. %g rounds to six
// significant digits, so this text does not carry the exact value.
std::string Real(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  std::string out = text;
  if (out.find_first_of(".eni") == std::string::npos) out += ".0";
  return out;
}

// Falls back to the decimal number when the family is empty or unknown, or has no name for the
// value.
std::string Integer(long long value, std::string_view family) {
  if (!family.empty()) {
    if (const std::optional<Family> f = FamilyByName(family)) {
      const std::string_view name = ValueName(*f, static_cast<int>(value));
      if (!name.empty()) return std::string(name);
    }
  }
  return std::to_string(value);
}

// One value on one line (texts may span several; the caller indents them).
std::string Format(const FieldValue& value, std::string_view field, std::string_view family) {
  switch (value.kind) {
    case FieldValue::Kind::None:
      return {};
    case FieldValue::Kind::Int:
      if (IsPackedColour(field)) {
        char text[16];
        // Padding to eight digits keeps a zero alpha visible: 16744448 gives 0x00ff8000.
        std::snprintf(text, sizeof text, "0x%08llx", value.integer);
        return text;
      }
      // The caller's family wins; the value's own is used only when none is passed.
      return Integer(value.integer, family.empty() ? value.family : family);
    case FieldValue::Kind::Real:
      return Real(value.real);
    case FieldValue::Kind::Text:
      // An empty text is still a value, so it shows as a pair of quotes; an empty result would
      // become "-" in a table.
      return value.text.empty() ? "\"\"" : value.text;
    case FieldValue::Kind::Record: {
      // An RgbColor, or any other small record, as a tuple.
      std::string out = "(";
      for (std::size_t i = 0; i < value.fields.size(); ++i) {
        if (i > 0) out += ", ";
        // The member's name is passed on so that a packed colour inside a record still prints in
        // hex.
        out += Format(value.fields[i].value, value.fields[i].name, {});
      }
      return out + ")";
    }
    case FieldValue::Kind::List:
    case FieldValue::Kind::Map: {
      std::string out;
      for (const auto& [key, item] : value.entries) {
        if (!out.empty()) out += ", ";
        // The family names the key here, not the item, which can only use a family of its own.
        // Without families, keys 0 and 1 holding 5 and 8 give "0 5, 1 8".
        out += Integer(key, family) + " " + Format(item, {}, {});
      }
      return out;
    }
  }
  return {};
}

std::string TwoDigits(int index) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", index);
  return text;
}

class Writer {
 public:
  void Heading(std::string_view heading) {
    if (!out_.empty()) out_ += '\n';
    out_ += heading;
    out_ += '\n';
  }
  // "  name   value", continuation lines of a text aligned under the value.
  void Line(std::string_view name, const std::string& value, std::size_t width) {
    std::string label = "  " + std::string(name);
    // Values start at column width + 4: with width 10, "shield" is padded to 14 characters. A name
    // longer than width still gets two spaces after it.
    label.resize(std::max(label.size() + 2, width + 4), ' ');
    std::size_t start = 0;
    bool first = true;
    // Runs at least once, so an empty value still ends its line.
    while (true) {
      const std::size_t end = value.find('\n', start);
      out_ += first ? label : std::string(label.size(), ' ');
      out_ += value.substr(start, end == std::string::npos ? std::string::npos : end - start);
      out_ += '\n';
      if (end == std::string::npos) break;
      start = end + 1;
      first = false;
    }
  }
  // Rows of cells, each column as wide as its widest cell, indented by `indent`.
  void Table(const std::vector<std::vector<std::string>>& rows, std::size_t indent) {
    out_ += util::AlignedTable(rows, indent, /*trimTrailing=*/false);
  }
  void Note(const std::string& text) { out_ += "  " + text + '\n'; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// The records of one indexed family as a table: slot and one column per field. Records that
// the engine does not read (past the count, or with no count) are named below it.
template <class R>
void FamilyTable(Writer& out, std::string_view heading, std::string_view familyName,
                 std::string_view countName, const std::map<int, R>& records,
                 std::optional<int> count, std::size_t indent, bool showCount = true) {
  // A count without records still goes on, and is reported with "none".
  if (records.empty() && !count) return;
  std::string title(heading);
  if (count && showCount) {
    title += " (" + std::string(countName) + " " + std::to_string(*count) + ")";
  }
  // At indent 0 the family is a section of its own; otherwise its title is a note under a heading
  // the caller has already written.
  if (indent == 0) {
    out.Heading(title);
  } else {
    out.Note(title);
  }
  const IndexedRecords<R> read = ReadIndexed(records, count);
  if (!read.empty()) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{"slot"};
    // The null pointer only selects the FieldsOf overload by type. Header and rows walk the same
    // list, which keeps the columns matched.
    for (const RecordField<R>& field : FieldsOf(static_cast<const R*>(nullptr))) {
      header.emplace_back(field.name);
    }
    rows.push_back(std::move(header));
    for (const auto& [index, record] : read) {
      std::vector<std::string> row{TwoDigits(index)};
      for (const RecordField<R>& field : FieldsOf(static_cast<const R*>(nullptr))) {
        const std::string cell = Format(field.get(record), field.name, field.family);
        // The dash holds the place of a missing value in its column.
        row.push_back(cell.empty() ? "-" : cell);
      }
      rows.push_back(std::move(row));
    }
    out.Table(rows, indent + 2);
  } else {
    out.Note(std::string(indent, ' ') + "none");
  }
  // Walks all records, not just those read: with a count of 2 and slots 0, 1 and 3, only slot 3 is
  // named. Negative slots are named too.
  for (const auto& [index, record] : records) {
    if (!count || index < 0 || index >= *count) {
      out.Note(
          std::string(indent, ' ') + std::string(familyName) + TwoDigits(index) +
          (count ? " lies past " + std::string(countName) : " has no " + std::string(countName)) +
          " and is not read");
    }
  }
}

struct Group {
  std::string_view heading;
  std::string_view first;  // the group's first field in the table
};

// The text groups, by the field each begins with. Batteries and flares are tables of their own.
constexpr Group kGroups[] = {
    {"Basic", "forceSide"},          {"Status", "shield"},
    {"Model", "MaterialSlot"},       {"Batteries", "BatteryPointMax"},
    {"Flares", "lensFlarePointMax"}, {"Acquisition", "unlockPoint"},
    {"Information", "width"},
};

bool IsTableField(std::string_view name) {
  return name == "MaterialSlot" || name == "BatteryPointMax" || name == "BatteryPoint" ||
         name == "lensFlarePointMax" || name == "lensFlarePoint" || name == "BurstFlarePointMax" ||
         name == "BurstFlarePoint";
}

}  // namespace

std::string ShipAsText(const ShipDefinition& ship) {
  Writer out;
  out.Heading(ship.name + " / " + ship.name_jp);

  const std::span<const RecordField<ShipDefinition>> fields =
      FieldsOf(static_cast<const ShipDefinition*>(nullptr));
  // Measured over every field, even those left out later, so values line up across all groups.
  std::size_t width = 0;
  for (const RecordField<ShipDefinition>& field : fields)
    width = std::max(width, field.name.size());

  std::size_t group = 0;
  bool headed = false;
  for (const RecordField<ShipDefinition>& field : fields) {
    // Groups only move forward, one at a time. If a group's first field were missing from the
    // table or came too early, that group and those after it would never open.
    if (group + 1 < std::size(kGroups) && field.name == kGroups[group + 1].first) {
      ++group;
      headed = false;
    }
    const std::string_view heading = kGroups[group].heading;
    if (heading == "Batteries") {
      // The whole table is written at this one field; the group's other fields are passed over.
      if (field.name == "BatteryPointMax") {
        FamilyTable(out, "Batteries", "BatteryPoint", "BatteryPointMax", ship.BatteryPoint,
                    ship.BatteryPointMax, 0);
      }
      continue;
    }
    if (heading == "Flares") {
      if (field.name == "lensFlarePointMax") {
        // FamilyTable prints nothing for a family with neither count nor records, so this check
        // avoids a bare heading.
        const bool any = ship.lensFlarePointMax || !ship.lensFlarePoint.empty() ||
                         ship.BurstFlarePointMax || !ship.BurstFlarePoint.empty();
        if (!any) continue;
        out.Heading("Flares");
        FamilyTable(out, "lens flares", "lensFlarePoint", "lensFlarePointMax", ship.lensFlarePoint,
                    ship.lensFlarePointMax, 2);
        FamilyTable(out, "burst flares", "BurstFlarePoint", "BurstFlarePointMax",
                    ship.BurstFlarePoint, ship.BurstFlarePointMax, 2);
      }
      continue;
    }
    if (field.name == "MaterialSlot") {
      if (!ship.MaterialSlot.empty()) {
        if (!headed) out.Heading(heading);
        headed = true;
        // The count is a constant, not a ship field, so the title omits it. The phrase passed as
        // its name completes the note: "MaterialSlot09 lies past the last slot, 07 and is not
        // read".
        FamilyTable(out, "material slots", "MaterialSlot", "the last slot, 07", ship.MaterialSlot,
                    std::optional<int>(kMaterialSlotCount), 2, false);
      }
      continue;
    }
    if (IsTableField(field.name)) continue;

    const FieldValue value = field.get(ship);
    if (!value.HasValue()) continue;
    // An empty map formats to nothing and would leave a name with no value beside it.
    if (value.kind == FieldValue::Kind::Map && value.entries.empty()) continue;
    if (!headed) out.Heading(heading);
    headed = true;
    out.Line(field.name, Format(value, field.name, field.family), width);
  }
  return out.Take();
}

}  // namespace sortie
