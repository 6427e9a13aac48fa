#include "zek/core/Stream.h"

#include <new>
#include <type_traits>

#include "zek/core/Buffer.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/core/Varint.h"

namespace zek {
namespace {

/// Gives false for a short read.
template <class T>
bool readScalar(InputStream& stream, T& value) {
  std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T> stored{};
  if (stream.read(&stored, sizeof stored) != sizeof stored) return false;
  value = stored;
  return true;
}

/// Gives false when the bytes, or the memory for them, are not there.
bool readText(InputStream& stream, int size, Utf8String& text) {
  constexpr unsigned kHeaderAndTerminator = 13;
  if (size < 0 || size > stream.available()) return false;
  Buffer bytes(size);
  if (bytes.getBufferSize() != size) {
    Log::error(L"Allocate memory(%d) error!", size + kHeaderAndTerminator);
    return false;
  }
  if (size > 0 && stream.read(bytes, size) != size) return false;
  try {
    text.setBuffer(static_cast<const char*>(bytes.getBuffer()), size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

bool InputStream::attach(Input* input) {
  input_ = input;
  return true;
}

int InputStream::peek(void* buffer, int size) const {
  return input_ ? input_->peek(buffer, size) : -1;
}

bool OutputStream::attach(Output* output) {
  output_ = output;
  return true;
}

#define ZEK_DEFINE_SCALAR_OPERATORS(T)                                                         \
  InputStream& operator>>(InputStream& stream, T& value) {                                     \
    if (readScalar(stream, value)) return stream;                                              \
    throw Exception(L"zek::InputStream& operator>>(zek::InputStream &is," #T " &i)");          \
  }                                                                                            \
  OutputStream& operator<<(OutputStream& stream, const T& value) {                             \
    if (stream.write(&value, sizeof value) == sizeof value) return stream;                     \
    throw Exception(L"zek::OutputStream& operator<<(zek::OutputStream &os, const " #T " &i)"); \
  }
ZEK_STREAMED_SCALARS(ZEK_DEFINE_SCALAR_OPERATORS)

InputStream& operator>>(InputStream& stream, Utf8String& text) {
  Varint size;
  stream >> size;
  if (!readText(stream, size, text)) throw Exception(L"TyIs& operator >>(TyIs&, String&)");
  return stream;
}

InputStream& operator>>(InputStream& stream, WideString& text) {
  Utf8String utf8;
  stream >> utf8;
  text = StringHelper::utf8ToWide(utf8);
  return stream;
}

InputStream& operator>>(InputStream& stream, AnsiString& text) {
  Utf8String utf8;
  stream >> utf8;
  text = StringHelper::utf8ToAnsi(utf8);
  return stream;
}

OutputStream& operator<<(OutputStream& stream, const Utf8String& text) {
  const int size = static_cast<int>(text.view().size());
  stream << Varint(size);
  if (size > 0 && stream.write(text.getBuffer(), size) != size) {
    throw Exception(L"TyOs& operator <<(TyOs&, const String&)");
  }
  return stream;
}

OutputStream& operator<<(OutputStream& stream, const WideString& text) {
  return stream << StringHelper::wideToUtf8(text);
}

OutputStream& operator<<(OutputStream& stream, const AnsiString& text) {
  return stream << StringHelper::ansiToUtf8(text);
}

OutputStream& operator<<(OutputStream& out, InputStream& in) {
  constexpr const wchar_t* kFailure = L"OutputStream& operator <<(OutputStream &,InputStream &)";
  std::uint8_t block[8192];
  while (in.available() > 0) {
    const int count = in.read(block, sizeof block);
    // A source of unknown length learns of its end only from a read. One that says it has bytes
    // and gives none would keep the copy going for ever, so that fails.
    if (count == 0 && in.available() == 0) break;
    if (count <= 0 || out.write(block, count) != count) throw Exception(kFailure);
  }
  if (in.available() < 0) throw Exception(kFailure);
  return out;
}

}  // namespace zek
