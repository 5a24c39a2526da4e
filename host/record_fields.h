// Field tables: each record type lists its fields once, by the names the modules use, and
// gets reading by name, export, reloading and validation from that one list.
//
//   struct BatteryPoint { double x = 0; ...; int beamType = 0; };
//   inline std::span<const RecordField<BatteryPoint>> FieldsOf(const BatteryPoint*) {
//     static const RecordField<BatteryPoint> fields[] = {
//         Field<&BatteryPoint::x>("x"), ..., Field<&BatteryPoint::beamType>("beamType",
//         "ShipBeam"),
//     };
//     return fields;
//   }
//
// A field's value is a FieldValue tree. Members map to it by type:
//   int, long long, std::uint32_t (packed colours)  -> Int
//   double                                          -> Real
//   std::string, std::string_view                   -> Text (string_view fields cannot be set)
//   std::optional<T>                                -> None when empty, else T's value
//   std::vector<T>                                  -> List
//   std::map<int, T>                                -> Map by integer key (indexed families,
//                                                      tables keyed by an enumeration)
//   std::variant<A, B, ...>                         -> the value of the alternative held
//   a record type with its own FieldsOf             -> Record (fields in table order)
//
// A field's family names the enumeration its integers take: the field itself when it is an
// integer, every item of a list of integers, the keys of a map (missionBonus by GamePoint).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sortie {

struct FieldEntry;
struct FieldMember;

struct FieldValue {
  enum class Kind { None, Int, Real, Text, List, Map, Record };
  Kind kind = Kind::None;
  long long integer = 0;
  double real = 0.0;
  std::string text;
  std::vector<FieldValue> list;     // List
  std::vector<FieldEntry> entries;  // Map, ascending keys
  std::vector<FieldMember> fields;  // Record, in table order
  std::string_view family;          // for Int: the enumeration family the field takes, if any
  std::string_view keyFamily;       // for Map: the enumeration family of its keys, if any
  // For Text read back from an export: the text is the name of an enumeration value, which
  // `integer` holds, so the value fits an integer field as well as a text field.
  bool namesValue = false;
  // For a member of a record read back from an export: the member's name read as a number or
  // as the name of an enumeration value, so that the record can stand for a map keyed by
  // those values (keys written by their names).
  std::optional<long long> memberKey;

  bool HasValue() const { return kind != Kind::None; }
  // The field of a record value by name, or null.
  const FieldValue* Find(std::string_view name) const;
};

// One entry of a map value: its key (an index or an enumeration value) and its value.
struct FieldEntry {
  long long key = 0;
  FieldValue value;
};

// One field of a record value.
struct FieldMember {
  std::string name;
  FieldValue value;
};

inline const FieldValue* FieldValue::Find(std::string_view fieldName) const {
  for (const FieldMember& member : fields) {
    if (member.name == fieldName) return &member.value;
  }
  return nullptr;
}

bool operator==(const FieldValue& a, const FieldValue& b);
inline bool operator==(const FieldEntry& a, const FieldEntry& b) {
  return a.key == b.key && a.value == b.value;
}
inline bool operator==(const FieldMember& a, const FieldMember& b) {
  return a.name == b.name && a.value == b.value;
}
inline bool operator==(const FieldValue& a, const FieldValue& b) {
  return a.kind == b.kind && a.integer == b.integer && a.real == b.real && a.text == b.text &&
         a.list == b.list && a.entries == b.entries && a.fields == b.fields;
}

// Tags a value with the enumeration family of its field: an integer, the integers of a list
// (also of a list inside an optional), the keys of a map. Records keep their own tables'
// families.
inline void ApplyFamily(FieldValue& value, std::string_view family) {
  if (family.empty()) return;
  switch (value.kind) {
    case FieldValue::Kind::Int:
      value.family = family;
      break;
    case FieldValue::Kind::List:
      for (FieldValue& item : value.list)
        ApplyFamily(item, family);
      break;
    case FieldValue::Kind::Map:
      value.keyFamily = family;
      break;
    default:
      break;
  }
}

// Why a value does not fit a record: the key it is about ("BatteryPoint[1].beamType",
// "sheild"), empty for the value as a whole, and what is wrong.
struct FieldReadError {
  std::string key;
  std::string message;
  // "shipType is FORCE_02, a value of Force, not of ShipType", or the message alone.
  std::string Text() const { return key.empty() ? message : key + " " + message; }
};

// Why a value cannot stand in a field of `family`: a name of `define` (see
// FieldValue::namesValue) that is no member of the family, in the value itself, in the items
// of a list or among the keys of a map written by name; empty when it fits. Numbers always
// fit here (whether a number is a member is a matter for validation).
std::string NameOutsideFamily(const FieldValue& value, std::string_view family);

// What to say after a value that is no name of `family` (an unknown name, or one of another
// family): the family's names when it has few, else the three nearest to the one given
// ("; one of FORCE_01, FORCE_02", "; nearest: SHIP_TYPE_01, SHIP_TYPE_02, SHIP_TYPE_03");
// empty when the value is no such text or the field has no family.
std::string FamilyNamesHint(const FieldValue& value, std::string_view family);

// The nearest of `names` to a key that is none of them, when one is near enough to be a
// misspelling of it; none otherwise.
std::optional<std::string_view> MisspeltName(std::string_view key,
                                             std::span<const std::string_view> names);
// "; did you mean shield?" for MisspeltName's answer; empty when it has none.
std::string NearestNameHint(std::string_view key, std::span<const std::string_view> names);

// The numbers of a colour or triple as a text shows them: "(0.5, 0.15, 0.0)", "1.0, 1.0, 1.0";
// none for a text that is anything else.
std::optional<std::vector<double>> NumbersInText(std::string_view text);
// A packed colour as a text shows it: "0xff0000ff"; none for a text that is anything else.
std::optional<std::uint32_t> PackedColorInText(std::string_view text);

template <class R>
struct RecordField {
  std::string_view name;
  FieldValue (*get)(const R&);
  // Sets the field from a value; false when the value does not fit the field's type, and then
  // (given somewhere to say it) why.
  bool (*set)(R&, const FieldValue&, FieldReadError*);
  std::string_view family;  // enumeration family of an integer field ("Force"), or empty
};

// A record type is one with a field table found by ADL: FieldsOf(const R*).
template <class R>
concept FieldRecord = requires(const R* r) {
  { FieldsOf(r) } -> std::convertible_to<std::span<const RecordField<R>>>;
};

template <class T>
struct FieldCodec;

template <class T>
FieldValue ToFieldValue(const T& value) {
  return FieldCodec<T>::To(value);
}
// Reads a value into `out`. A record takes only the fields of its table, and a field of an
// enumeration family only names of that family; on a misfit `out` is unchanged and `error`,
// when given, names the key and says why.
template <class T>
bool FromFieldValue(const FieldValue& value, T& out, FieldReadError* error = nullptr) {
  return FieldCodec<T>::From(value, out, error);
}

namespace detail {
inline bool Misfit(FieldReadError* error, std::string message) {
  if (error != nullptr) *error = {{}, std::move(message)};
  return false;
}
inline std::string KindWord(const FieldValue& f) {
  switch (f.kind) {
    case FieldValue::Kind::None:
      return "no value";
    case FieldValue::Kind::Int:
      return "an integer";
    case FieldValue::Kind::Real:
      return "a real";
    case FieldValue::Kind::Text:
      return "a text";
    case FieldValue::Kind::List:
      return "a list";
    case FieldValue::Kind::Map:
    case FieldValue::Kind::Record:
      return "an object";
  }
  return "a value";
}
// Puts `outer` in front of the key of an error from inside a value.
inline void Within(FieldReadError* error, const std::string& outer) {
  if (error == nullptr) return;
  const bool index = !error->key.empty() && error->key.front() == '[';
  error->key = error->key.empty() ? outer : outer + (index ? "" : ".") + error->key;
}
}  // namespace detail

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static FieldValue To(T v) {
    FieldValue f;
    f.kind = FieldValue::Kind::Int;
    f.integer = static_cast<long long>(v);
    return f;
  }
  static bool From(const FieldValue& f, T& out, FieldReadError* error) {
    const bool named = f.kind == FieldValue::Kind::Text && f.namesValue;
    if constexpr (std::is_same_v<T, std::uint32_t>) {
      // Packed colours also as `sortie show` prints them.
      if (f.kind == FieldValue::Kind::Text && !named) {
        if (const auto packed = PackedColorInText(f.text)) {
          out = *packed;
          return true;
        }
      }
    }
    if (f.kind != FieldValue::Kind::Int && !named) {
      if (f.kind == FieldValue::Kind::Text) {
        return detail::Misfit(error, "is \"" + f.text + "\", no name of define (nor a number)");
      }
      return detail::Misfit(error, "is " + detail::KindWord(f) + ", not an integer");
    }
    const T value = static_cast<T>(f.integer);
    if (static_cast<long long>(value) != f.integer) {
      return detail::Misfit(error, "is " + std::to_string(f.integer) + ", out of range");
    }
    out = value;
    return true;
  }
};

template <>
struct FieldCodec<double> {
  static FieldValue To(double v) {
    FieldValue f;
    f.kind = FieldValue::Kind::Real;
    f.real = v;
    return f;
  }
  // Integers are accepted where a real is expected (a module may write 100 for 100.0).
  static bool From(const FieldValue& f, double& out, FieldReadError* error) {
    if (f.kind == FieldValue::Kind::Real) {
      out = f.real;
      return true;
    }
    if (f.kind == FieldValue::Kind::Int) {
      out = static_cast<double>(f.integer);
      return true;
    }
    return detail::Misfit(error, "is " + detail::KindWord(f) + ", not a number");
  }
};

template <>
struct FieldCodec<std::string> {
  static FieldValue To(const std::string& v) {
    FieldValue f;
    f.kind = FieldValue::Kind::Text;
    f.text = v;
    return f;
  }
  static bool From(const FieldValue& f, std::string& out, FieldReadError* error) {
    if (f.kind != FieldValue::Kind::Text) {
      return detail::Misfit(error, "is " + detail::KindWord(f) + ", not a text");
    }
    out = f.text;
    return true;
  }
};

// Constant texts of modules; they can be read and exported but not set from outside.
template <>
struct FieldCodec<std::string_view> {
  static FieldValue To(std::string_view v) {
    FieldValue f;
    f.kind = FieldValue::Kind::Text;
    f.text = std::string(v);
    return f;
  }
  static bool From(const FieldValue&, std::string_view&, FieldReadError* error) {
    return detail::Misfit(error, "is a constant text of the module and cannot be set");
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static FieldValue To(const std::optional<T>& v) { return v ? ToFieldValue(*v) : FieldValue{}; }
  static bool From(const FieldValue& f, std::optional<T>& out, FieldReadError* error) {
    if (!f.HasValue()) {
      out.reset();
      return true;
    }
    T value{};
    if (!FromFieldValue(f, value, error)) return false;
    out = std::move(value);
    return true;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static FieldValue To(const std::vector<T>& v) {
    FieldValue f;
    f.kind = FieldValue::Kind::List;
    for (const T& item : v)
      f.list.push_back(ToFieldValue(item));
    return f;
  }
  static bool From(const FieldValue& f, std::vector<T>& out, FieldReadError* error) {
    if constexpr (std::is_same_v<T, double>) {
      // Triples (a field's colours and directions) also as `sortie show` prints them.
      if (f.kind == FieldValue::Kind::Text) {
        if (auto numbers = NumbersInText(f.text)) {
          out = std::move(*numbers);
          return true;
        }
      }
    }
    if (f.kind != FieldValue::Kind::List) {
      return detail::Misfit(error, "is " + detail::KindWord(f) + ", not a list");
    }
    std::vector<T> items(f.list.size());
    for (std::size_t i = 0; i < f.list.size(); ++i) {
      if (!FromFieldValue(f.list[i], items[i], error)) {
        detail::Within(error, "[" + std::to_string(i) + "]");
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

template <class T>
struct FieldCodec<std::map<int, T>> {
  static FieldValue To(const std::map<int, T>& v) {
    FieldValue f;
    f.kind = FieldValue::Kind::Map;
    for (const auto& [key, item] : v)
      f.entries.push_back({key, ToFieldValue(item)});
    return f;
  }
  // Also takes a record whose every member has a key (see FieldValue::memberKey): a map whose
  // keys were written by their names.
  static bool From(const FieldValue& f, std::map<int, T>& out, FieldReadError* error) {
    std::map<int, T> items;
    const auto add = [&items, error](long long key, const FieldValue& value,
                                     const std::string& name) {
      const int index = static_cast<int>(key);
      if (index != key) return detail::Misfit(error, "is " + name + ", no key of this map");
      if (FromFieldValue(value, items[index], error)) return true;
      detail::Within(error, "[" + name + "]");
      return false;
    };
    if (f.kind == FieldValue::Kind::Map) {
      for (const FieldEntry& entry : f.entries) {
        if (!add(entry.key, entry.value, std::to_string(entry.key))) return false;
      }
    } else if (f.kind == FieldValue::Kind::Record) {
      for (const FieldMember& member : f.fields) {
        if (!member.value.memberKey) {
          detail::Misfit(error, "is no key of this map (a number or a name of define)");
          detail::Within(error, "[" + member.name + "]");
          return false;
        }
        if (!add(*member.value.memberKey, member.value, member.name)) return false;
      }
    } else {
      return detail::Misfit(error, "is " + detail::KindWord(f) + ", not an object");
    }
    out = std::move(items);
    return true;
  }
};

// A variant reads back as the first alternative that accepts the value's kind, so list the
// alternatives so that kinds tell them apart (a record and an integer, say).
template <class... Ts>
struct FieldCodec<std::variant<Ts...>> {
  static FieldValue To(const std::variant<Ts...>& v) {
    return std::visit([](const auto& held) { return ToFieldValue(held); }, v);
  }
  static bool From(const FieldValue& f, std::variant<Ts...>& out, FieldReadError* error) {
    FieldReadError last;
    if ((TryAlternative<Ts>(f, out, last) || ...)) return true;
    if (error != nullptr) *error = std::move(last);
    return false;
  }

 private:
  template <class T>
  static bool TryAlternative(const FieldValue& f, std::variant<Ts...>& out, FieldReadError& error) {
    T value{};
    if (!FromFieldValue(f, value, &error)) return false;
    out = std::move(value);
    return true;
  }
};

template <FieldRecord R>
struct FieldCodec<R> {
  static FieldValue To(const R& record) {
    FieldValue f;
    f.kind = FieldValue::Kind::Record;
    for (const RecordField<R>& field : FieldsOf(static_cast<const R*>(nullptr))) {
      FieldValue value = field.get(record);
      ApplyFamily(value, field.family);
      f.fields.push_back({std::string(field.name), std::move(value)});
    }
    return f;
  }
  // Fields the value does not name keep their defaults. A name that is no field of the
  // record, a value of the wrong type or a name of another family fails.
  static bool From(const FieldValue& f, R& out, FieldReadError* error) {
    const bool emptyObject = f.kind == FieldValue::Kind::Map && f.entries.empty();
    if (f.kind != FieldValue::Kind::Record && !emptyObject) {
      return detail::Misfit(error, "is " + detail::KindWord(f) + ", not a record");
    }
    const auto table = FieldsOf(static_cast<const R*>(nullptr));
    for (const FieldMember& member : f.fields) {
      bool known = false;
      for (const RecordField<R>& field : table)
        known = known || field.name == member.name;
      if (!known) {
        std::vector<std::string_view> names;
        for (const RecordField<R>& field : table)
          names.push_back(field.name);
        detail::Misfit(error, "is no field of this record" + NearestNameHint(member.name, names));
        detail::Within(error, member.name);
        return false;
      }
    }
    R record{};
    for (const RecordField<R>& field : table) {
      const FieldValue* value = f.Find(field.name);
      if (value == nullptr) continue;
      std::string outside = NameOutsideFamily(*value, field.family);
      if (!outside.empty()) {
        detail::Misfit(error, std::move(outside));
      } else if (field.set(record, *value, error)) {
        continue;
      }
      if (error != nullptr && error->key.empty()) {
        error->message += FamilyNamesHint(*value, field.family);
      }
      detail::Within(error, std::string(field.name));
      return false;
    }
    out = std::move(record);
    return true;
  }
};

namespace detail {
template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};
}  // namespace detail

// One entry of a field table, for a data member: Field<&ShipDefinition::shield>("shield").
template <auto Member>
constexpr RecordField<typename detail::MemberOf<decltype(Member)>::Record> Field(
    std::string_view name, std::string_view family = {}) {
  using R = typename detail::MemberOf<decltype(Member)>::Record;
  using T = typename detail::MemberOf<decltype(Member)>::Type;
  return RecordField<R>{name, [](const R& record) { return ToFieldValue<T>(record.*Member); },
                        [](R& record, const FieldValue& value, FieldReadError* error) {
                          return FromFieldValue<T>(value, record.*Member, error);
                        },
                        family};
}

// The field of a record by name, or null.
template <FieldRecord R>
const RecordField<R>* FindField(std::string_view name) {
  for (const RecordField<R>& field : FieldsOf(static_cast<const R*>(nullptr))) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// The value of a record's field by name; None for a name the record does not have.
template <FieldRecord R>
FieldValue ReadField(const R& record, std::string_view name) {
  const RecordField<R>* field = FindField<R>(name);
  return field ? field->get(record) : FieldValue{};
}

}  // namespace sortie
