#include "corvane/Archive.h"

#include <algorithm>
#include <bit>

#include "platform/Bytes.h"

namespace Corvane {

template <class Integer>
void FArchive::SerializeInteger(Integer& value) {
  std::uint8_t bytes[sizeof value];
  platform::storeLittle(bytes, value);
  failed_ = failed_ || !Serialize(bytes, sizeof bytes);
  value = failed_ ? Integer{} : platform::loadLittle<Integer>(bytes);
}

FArchive& FArchive::operator<<(std::uint8_t& value) {
  SerializeInteger(value);
  return *this;
}

FArchive& FArchive::operator<<(std::int32_t& value) {
  SerializeInteger(value);
  return *this;
}

FArchive& FArchive::operator<<(float& value) {
  auto bits = std::bit_cast<std::int32_t>(value);
  SerializeInteger(bits);
  value = std::bit_cast<float>(bits);
  return *this;
}

FArchive& FArchive::operator<<(FString& text) {
  std::int32_t length = text.Len();
  SerializeInteger(length);
  std::wstring units;
  for (int i = 0; i < length && !failed_; ++i) {
    auto unit = static_cast<std::uint16_t>(IsLoading() ? 0 : text[i]);
    SerializeInteger(unit);
    units += static_cast<wchar_t>(unit);
  }
  text = failed_ ? FString() : FString(std::move(units));
  return *this;
}

FMemoryWriter::FMemoryWriter(TArray<std::uint8_t>& bytes, int reserved) : bytes_(bytes) {
  bytes_.Reserve(reserved);
}

bool FMemoryWriter::Serialize(std::uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) bytes_.Add(bytes[i]);
  return true;
}

bool FMemoryReader::Serialize(std::uint8_t* bytes, int count) {
  if (count > bytes_.Num() - position_) return false;
  std::copy_n(bytes_.begin() + position_, count, bytes);
  position_ += count;
  return true;
}

}  // namespace Corvane
