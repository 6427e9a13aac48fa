#pragma once

#include <cstdint>

#include "corvane/Array.h"
#include "corvane/String.h"

namespace Corvane {

/// Values on their way to or from bytes: one `archive << value` serves both directions.
/// Numbers are little-endian; a text is its length and then two bytes a unit.
class QXCORE_API FArchive {
 public:
  virtual ~FArchive() = default;

  virtual bool IsLoading() const = 0;

  /// Whether a read went past the end. Such a read gives zero or the empty text.
  bool IsError() const { return failed_; }

  FArchive& operator<<(std::uint8_t& value);
  FArchive& operator<<(std::int32_t& value);
  FArchive& operator<<(float& value);
  FArchive& operator<<(FString& text);

 protected:
  /// Stores or fetches `count` bytes; false when there are not that many to fetch.
  virtual bool Serialize(std::uint8_t* bytes, int count) = 0;

 private:
  template <class Integer>
  void SerializeInteger(Integer& value);

  bool failed_ = false;
};

/// An archive that appends to a byte array.
class QXCORE_API FMemoryWriter : public FArchive {
 public:
  explicit FMemoryWriter(TArray<std::uint8_t>& bytes, int reserved = 0);

  bool IsLoading() const override { return false; }

  /// A writer also takes constants and temporaries.
  template <class T>
  FMemoryWriter& operator<<(T value) {
    FArchive::operator<<(value);
    return *this;
  }

 private:
  bool Serialize(std::uint8_t* bytes, int count) override;

  TArray<std::uint8_t>& bytes_;
};

/// An archive that reads a byte array, which must outlive it.
class QXCORE_API FMemoryReader : public FArchive {
 public:
  explicit FMemoryReader(const TArray<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool IsLoading() const override { return true; }

 private:
  bool Serialize(std::uint8_t* bytes, int count) override;

  const TArray<std::uint8_t>& bytes_;
  int position_ = 0;
};

}  // namespace Corvane
