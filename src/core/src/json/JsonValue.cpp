#include "zek/core/JsonValue.h"

#include <utility>

namespace zek {
namespace {

const JsonValue& sharedNull() {
  static const JsonValue null;
  return null;
}

template <class Scalar>
Scalar deepCopy(const Scalar& scalar) {
  return scalar;
}

template <class Map>
std::unique_ptr<Map> deepCopy(const std::unique_ptr<Map>& entries) {
  return std::make_unique<Map>(*entries);
}

/// The array's or the object's map, or null when the payload is of another type.
template <class Map, class Payload>
Map* mapOf(const Payload& payload) {
  const auto* const entries = std::get_if<std::unique_ptr<Map>>(&payload);
  return entries ? entries->get() : nullptr;
}

template <class Map, class Payload>
JsonValue& findOrMake(Payload& payload, const typename Map::key_type& key) {
  Map* entries = mapOf<Map>(payload);
  if (!entries) {
    payload = std::make_unique<Map>();
    entries = mapOf<Map>(payload);
  }
  // Entries mostly come in order, and the hint then saves the search.
  return entries->try_emplace(entries->end(), key)->second;
}

template <class Map, class Payload>
const JsonValue& findOrNull(const Payload& payload, const typename Map::key_type& key) {
  const Map* const entries = mapOf<Map>(payload);
  if (!entries) return sharedNull();
  const auto entry = entries->find(key);
  return entry != entries->end() ? entry->second : sharedNull();
}

}  // namespace

JsonValue::JsonValue(ValueType type) {
  switch (type) {
    case nullValue:
      break;
    case intValue:
      payload_ = std::int64_t{0};
      break;
    case uintValue:
      payload_ = std::uint64_t{0};
      break;
    case doubleValue:
      payload_ = 0.0;
      break;
    case boolValue:
      payload_ = false;
      break;
    case stringValue:
      payload_ = WideString();
      break;
    case arrayValue:
      payload_ = std::make_unique<Elements>();
      break;
    case objectValue:
      payload_ = std::make_unique<Members>();
      break;
  }
}

JsonValue::JsonValue(const WideString& text) : payload_(std::in_place_type<WideString>, text) {}

JsonValue::JsonValue(const wchar_t* text) : payload_(std::in_place_type<WideString>, text) {}

JsonValue::JsonValue(const JsonValue& other) {
  std::visit([this](const auto& content) { payload_ = deepCopy(content); }, other.payload_);
}

// NOLINTNEXTLINE(bugprone-exception-escape): no alternative of the payload throws on a move.
JsonValue::JsonValue(JsonValue&& other) noexcept : payload_(std::move(other.payload_)) {
  other.payload_ = std::monostate();
}

JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
  JsonValue copy(other);
  payload_ = std::move(copy.payload_);
  return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  JsonValue taken(std::move(other));
  payload_ = std::move(taken.payload_);
  return *this;
}

void JsonValue::swap(JsonValue& other) noexcept {
  payload_.swap(other.payload_);
}

void JsonValue::clear() {
  payload_ = std::monostate();
}

JsonValue& JsonValue::operator[](int index) {
  return findOrMake<Elements>(payload_, index);
}

JsonValue& JsonValue::operator[](const WideString& key) {
  return findOrMake<Members>(payload_, key);
}

JsonValue& JsonValue::operator[](const wchar_t* key) {
  return (*this)[WideString(key)];
}

const JsonValue& JsonValue::operator[](int index) const {
  return findOrNull<Elements>(payload_, index);
}

const JsonValue& JsonValue::operator[](const WideString& key) const {
  return findOrNull<Members>(payload_, key);
}

const JsonValue& JsonValue::operator[](const wchar_t* key) const {
  return (*this)[WideString(key)];
}

int JsonValue::size() const {
  return static_cast<int>(isArray() ? mapOf<Elements>(payload_)->size() : getMembers().size());
}

bool JsonValue::empty() const {
  return isNull() || ((isArray() || isObject()) && size() == 0);
}

const JsonValue::Members& JsonValue::getMembers() const {
  static const Members none;
  return isObject() ? *mapOf<Members>(payload_) : none;
}

bool JsonValue::operator==(const JsonValue& other) const {
  if (isNull()) return other.isNull();
  if (type() != other.type()) return asString() == other.asString();
  if (isArray()) return *mapOf<Elements>(payload_) == *mapOf<Elements>(other.payload_);
  if (isObject()) return getMembers() == other.getMembers();
  return payload_ == other.payload_;
}

bool JsonValue::operator!=(const JsonValue& other) const {
  return !(*this == other);
}

}  // namespace zek
