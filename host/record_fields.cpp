#include "host/record_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "host/define_names.h"
#include "host/module_tree.h"

namespace sortie {

namespace {

bool IsMember(Family family, std::string_view name) {
  if (name == "INVALID") return true;  // "none" in every family
  for (const NamedValue& member : FamilyMembers(family)) {
    if (member.name == name) return true;
  }
  return false;
}

std::string Outside(std::string_view name, Family family) {
  const std::optional<Family> own = FamilyOfName(name);
  return "is " + std::string(name) +
         (own ? ", a value of " + std::string(FamilyName(*own)) : std::string()) + ", not of " +
         std::string(FamilyName(family));
}

}  // namespace

std::string NameOutsideFamily(const FieldValue& value, std::string_view familyName) {
  const std::optional<Family> family = FamilyByName(familyName);
  if (!family) return {};
  switch (value.kind) {
    case FieldValue::Kind::Text:
      if (value.namesValue && !IsMember(*family, value.text)) return Outside(value.text, *family);
      break;
    case FieldValue::Kind::List:
      for (std::size_t i = 0; i < value.list.size(); ++i) {
        std::string outside = NameOutsideFamily(value.list[i], familyName);
        // Nested lists put their indexes outermost first, as in "[2] [0] is ...".
        if (!outside.empty()) return "[" + std::to_string(i) + "] " + outside;
      }
      break;
    case FieldValue::Kind::Record:
      // A map written with its keys by name (missionBonus by GAME_POINT_).
      for (const FieldMember& member : value.fields) {
        // Only the keys are checked here; the members' values are not descended into.
        if (member.value.memberKey && ValueOf(member.name) && !IsMember(*family, member.name)) {
          // Outside starts with "is ", so substr(3) leaves the text from the name on.
          return "has the key " + Outside(member.name, *family).substr(3);
        }
      }
      break;
    default:
      break;
  }
  return {};
}

namespace {

// The (up to) three names nearest to `key`, nearest first.
std::vector<std::string_view> Nearest(std::string_view key,
                                      std::span<const std::string_view> names) {
  std::vector<std::pair<std::size_t, std::string_view>> ranked;
  for (const std::string_view name : names)
    ranked.emplace_back(EditDistance(key, name), name);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string_view> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i)
    nearest.push_back(ranked[i].second);
  return nearest;
}

// The text of a value that fails a field of `family` by its name: the value itself, or the
// first item of a list that does.
const FieldValue* NamedMisfit(const FieldValue& value, Family family) {
  if (value.kind == FieldValue::Kind::Text) {
    return value.namesValue && IsMember(family, value.text) ? nullptr : &value;
  }
  if (value.kind == FieldValue::Kind::List) {
    for (const FieldValue& item : value.list) {
      if (const FieldValue* misfit = NamedMisfit(item, family)) return misfit;
    }
  }
  return nullptr;
}

}  // namespace

std::string FamilyNamesHint(const FieldValue& value, std::string_view familyName) {
  const std::optional<Family> family = FamilyByName(familyName);
  if (!family) return {};
  const FieldValue* misfit = NamedMisfit(value, *family);
  if (misfit == nullptr) return {};
  std::vector<std::string_view> names;
  for (const NamedValue& member : FamilyMembers(*family))
    names.push_back(member.name);
  if (names.empty()) return {};
  std::string hint;
  const std::vector<std::string_view> shown =
      names.size() <= 6 ? names : Nearest(misfit->text, names);
  for (const std::string_view name : shown)
    hint += (hint.empty() ? "" : ", ") + std::string(name);
  return (names.size() <= 6 ? "; " + std::string(FamilyName(*family)) + " is one of "
                            : "; nearest in " + std::string(FamilyName(*family)) + ": ") +
         hint;
}

std::optional<std::string_view> MisspeltName(std::string_view key,
                                             std::span<const std::string_view> names) {
  const std::vector<std::string_view> nearest = Nearest(key, names);
  if (nearest.empty()) return std::nullopt;
  const std::size_t distance = EditDistance(key, nearest.front());
  if (distance > std::max<std::size_t>(2, key.size() / 3)) return std::nullopt;
  return nearest.front();
}

std::string NearestNameHint(std::string_view key, std::span<const std::string_view> names) {
  const std::optional<std::string_view> name = MisspeltName(key, names);
  return name ? "; did you mean " + std::string(*name) + "?" : std::string();
}

std::optional<std::vector<double>> NumbersInText(std::string_view text) {
  const auto trim = [](std::string_view part) {
    while (!part.empty() && part.front() == ' ')
      part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ')
      part.remove_suffix(1);
    return part;
  };
  text = trim(text);
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    text = trim(text.substr(1, text.size() - 2));
  }
  std::vector<double> numbers;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view part = trim(text.substr(0, comma));
    // A plain decimal number (sign, digits, point, exponent) read by strtod: from_chars on a
    // double is not in every standard library the runtime builds with. The characters are
    // checked first, so no locale's decimal point or hexadecimal form can be taken.
    if (part.empty() || part.size() > 64 ||
        part.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
      return std::nullopt;
    }
    const std::string copy(part);
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(number)) return std::nullopt;
    numbers.push_back(number);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (numbers.size() < 2) return std::nullopt;  // one number is a number, not a triple
  return numbers;
}

std::optional<std::uint32_t> PackedColorInText(std::string_view text) {
  if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return std::nullopt;
  }
  // One to eight hexadecimal digits after "0x", read by hand: a C++ library's from_chars in
  // base 16 may work out its digit count with the math library's log2.
  std::uint32_t value = 0;
  for (const char c : text.substr(2)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace sortie
