#include "zek/core/String.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "Codec.h"
#include "platform/Format.h"
#include "platform/Process.h"
#include "src/stream/BlockCopy.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

using codec::kIsWide;
using codec::Units;

constexpr int kNotCounted = -1;

/// What a new block of `units` units holds as its length: wide text keeps its length counted,
/// narrow text counts its characters when first asked.
template <class T>
constexpr std::int32_t lengthOfBlock(std::uint64_t units) {
  return kIsWide<T> ? static_cast<std::int32_t>(units) : kNotCounted;
}

/// A block of this many bytes or more is readied for writing a stretch at a time. Smaller ones
/// mostly reuse memory that the C library holds already, whose pages are backed.
constexpr std::size_t kLargeBlock = std::size_t{8} << 20;
constexpr std::size_t kStretch = std::size_t{2} << 20;

/// Whether a block of `units` units of `size` bytes might fit the 32-bit size of a block, which
/// also keeps the sums of its size from overflowing.
constexpr bool mayFitInBlock(std::uint64_t units, std::size_t size) {
  return units < std::numeric_limits<std::int32_t>::max() / size;
}

/// The bytes that a block of `units` units of `size` bytes asks of the heap, header included.
constexpr std::uint64_t blockBytes(std::uint64_t units, std::size_t size) {
  constexpr std::uint64_t kHeader = 3 * sizeof(std::int32_t);
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  if (units >= (kLargest - kHeader) / size - 1) return kLargest;
  return (units + 1) * size + kHeader;
}

[[noreturn]] void failToAllocate(std::uint64_t bytes) {
  // Logging makes strings too, and those may fail in turn.
  static std::atomic_flag reporting;
  if (!reporting.test_and_set()) {
    try {
      Log::error(L"Allocate memory(%llu) error!", static_cast<unsigned long long>(bytes));
    } catch (const std::bad_alloc&) {
    }
    reporting.clear();
  }
  throw std::bad_alloc();
}

bool isSpace(int unit) {
  return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

template <class View>
View withoutLeadingSpace(View text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  return text;
}

template <class View>
View withoutTrailingSpace(View text) {
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <class View>
View withoutTrailingNuls(View text) {
  return text.substr(0, text.find_last_not_of(typename View::value_type{}) + 1);
}

template <class T>
int lowered(T unit) {
  const auto code = static_cast<int>(static_cast<std::make_unsigned_t<T>>(unit));
  return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
}

std::size_t clampPosition(int position, std::size_t size) {
  return std::min<std::size_t>(std::max(position, 0), size);
}

}  // namespace

/// The header that lies just before a string's characters.
template <class T>
struct String_T<T>::StringData {
  std::int32_t byteSize;
  std::atomic<std::int32_t> length;
  std::atomic<std::int32_t> references;

  /// The characters that all empty strings share. Their references are not counted.
  static T* empty() {
    static constinit struct {
      StringData header{sizeof(T), 0, 1};
      T terminator = 0;
    } record;
    return &record.terminator;
  }

  /// Room for `units` units, already terminated.
  static T* allocate(std::uint64_t units) {
    if (units == 0) return empty();
    if (!mayFitInBlock(units, sizeof(T))) failToAllocate(blockBytes(units, sizeof(T)));
    const std::uint64_t byteSize = (units + 1) * sizeof(T);
    const std::uint64_t total = blockBytes(units, sizeof(T));
    void* block = total <= std::numeric_limits<std::int32_t>::max() ? std::malloc(total) : nullptr;
    if (!block) failToAllocate(total);
    auto* header =
        new (block) StringData{static_cast<std::int32_t>(byteSize), lengthOfBlock<T>(units), 1};
    T* characters = reinterpret_cast<T*>(header + 1);
    characters[units] = 0;
    return characters;
  }

  bool isEmpty() const { return byteSize == sizeof(T); }
  bool isShared() const { return references.load(std::memory_order_acquire) > 1; }

  void addReference() {
    if (!isEmpty()) references.fetch_add(1, std::memory_order_relaxed);
  }

  void release() {
    if (isEmpty()) return;
    // A sole owner, the usual case, spares itself the costly decrement.
    if (!isShared() || references.fetch_sub(1, std::memory_order_acq_rel) == 1) std::free(this);
  }
};

template <class T>
String_T<T>::String_T() noexcept : characters_(StringData::empty()) {}

template <class T>
String_T<T>::String_T(const T* text) : String_T() {
  assign(Units<T>(text));
}

template <class T>
String_T<T>::String_T(const T* text, int count) : String_T() {
  if (!text) return;
  assign(Units<T>(withoutTrailingNuls(View(text, codec::unitsOf(text, count, View::npos)))));
}

template <class T>
String_T<T>::String_T(View units) : String_T() {
  assign(Units<T>(units));
}

template <class T>
String_T<T>::String_T(int code) : String_T() {
  assign(Units<T>(code));
}

template <class T>
String_T<T>::String_T(const String_T& other) noexcept : characters_(other.characters_) {
  data()->addReference();
}

template <class T>
String_T<T>& String_T<T>::operator=(const String_T& other) noexcept {
  String_T taken(other);
  std::swap(characters_, taken.characters_);
  return *this;
}

template <class T>
String_T<T>& String_T<T>::operator=(const T* text) {
  const Units<T> units(text);
  const View source = units;
  if (source.empty() || source.size() != view().size() || data()->isShared()) {
    assign(source);
    return *this;
  }
  // The text may lie in this string's own characters.
  if (source.data() != characters_) {
    const bool overlaps =
        source.data() < characters_ + source.size() && characters_ < source.data() + source.size();
    if (overlaps) {
      std::memmove(characters_, source.data(), source.size() * sizeof(T));
    } else {
      copyBytes(characters_, source.data(), source.size() * sizeof(T));
    }
  }
  data()->length = lengthOfBlock<T>(source.size());
  return *this;
}

template <class T>
String_T<T>::~String_T() {
  data()->release();
}

template <class T>
auto String_T<T>::data() const -> StringData* {
  // The header's accessors read the size where it lies.
  static_assert(sizeof(StringData) == kHeaderSize && offsetof(StringData, byteSize) == 0);
  return reinterpret_cast<StringData*>(characters_) - 1;
}

/// The parts may lie in this string's own characters.
template <class T>
String_T<T>& String_T<T>::assign(View first, View second, View third) {
  T* joined = StringData::allocate(std::uint64_t{first.size()} + second.size() + third.size());
  T* end = joined;
  for (const View part : {first, second, third}) {
    copyBytes(end, part.data(), part.size() * sizeof(T));
    end += part.size();
  }
  data()->release();
  characters_ = joined;
  return *this;
}

template <class T>
T* String_T<T>::resize(std::size_t units) {
  if (units == 0) {
    data()->release();
    return characters_ = StringData::empty();
  }
  if (isEmpty()) return characters_ = StringData::allocate(units);
  if (!mayFitInBlock(units, sizeof(T))) failToAllocate(blockBytes(units, sizeof(T)));
  const std::uint64_t total = blockBytes(units, sizeof(T));
  // A block that the C library maps by itself grows or shrinks in place, with no copy.
  void* block =
      total <= std::numeric_limits<std::int32_t>::max() ? std::realloc(data(), total) : nullptr;
  if (!block) failToAllocate(total);
  auto* header = static_cast<StringData*>(block);
  header->byteSize = static_cast<std::int32_t>((units + 1) * sizeof(T));
  header->length = lengthOfBlock<T>(units);
  characters_ = reinterpret_cast<T*>(header + 1);
  characters_[units] = 0;
  return characters_;
}

template <class T>
std::size_t String_T<T>::readyForWriting(std::size_t from, std::size_t count) {
  const std::size_t size = view().size();
  if (size * sizeof(T) < kLargeBlock) return size;
  // The pages of a large block mostly come fresh from the system. Backing a stretch of them in one
  // request costs far less than a fault for each page, and the stretch leaves the rest unbacked
  // for as long as nothing is written there.
  const std::size_t end = std::min(size, from + std::max(count, kStretch / sizeof(T)));
  platform::prepareForWriting(characters_ + from, (end - from) * sizeof(T));
  return end;
}

#if !PLATFORM_EXPORTS_INLINE_MEMBERS
template <class T>
const T* String_T<T>::getBuffer() const {
  return characters_;
}

template <class T>
String_T<T>::operator const T*() const {
  return characters_;
}

template <class T>
auto String_T<T>::view() const -> View {
  return {characters_, byteSize() / sizeof(T) - 1};
}

template <class T>
int String_T<T>::getBufferLength() const {
  return static_cast<int>(byteSize());
}

template <class T>
bool String_T<T>::isEmpty() const {
  return byteSize() == sizeof(T);
}
#endif

template <class T>
int String_T<T>::getLength() const {
  if constexpr (kIsWide<T>) {
    return static_cast<int>(view().size());
  } else {
    if (data()->length == kNotCounted) data()->length = stringLength(characters_);
    return data()->length;
  }
}

template <class T>
int String_T<T>::operator[](int index) const {
  int code = 0;
  codec::decode(characters_ + codec::unitsOf(characters_, index, view().size()), code);
  return code;
}

template <class T>
String_T<T>& String_T<T>::setBuffer(const T* units, int bytes) {
  if (!units || bytes < 1) return assign({});
  const std::size_t whole = bytes / sizeof(T);
  const std::size_t odd = bytes % sizeof(T);
  T last = 0;
  copyBytes(&last, units + whole, odd);
  return assign(Units<T>(View(units, whole)), View(&last, odd ? 1 : 0));
}

template <class T>
int String_T<T>::find(const T* text, int start) const {
  if (isEmpty()) return -1;
  const std::size_t from = codec::unitsOf(characters_, start, view().size());
  const std::size_t match = view().find(View(Units<T>(text)), from);
  // The search ends at a NUL, like that of a plain text.
  if (match == View::npos || view().substr(from, match - from).find(T{}) != View::npos) return -1;
  return static_cast<int>(match);
}

template <class T>
int String_T<T>::find(int code, int start) const {
  if (isEmpty()) return -1;
  const T* place = characters_ + codec::unitsOf(characters_, start, view().size());
  while (*place) {
    int found = 0;
    const T* next = codec::decode(place, found);
    if (found == code) return static_cast<int>(place - characters_);
    place = next;
  }
  return kIsWide<T> && code == 0 ? static_cast<int>(place - characters_) : -1;
}

template <class T>
String_T<T> String_T<T>::getSubString(int start, int count) const {
  const int length = getLength();
  start = std::clamp(start, 0, length);
  if (count < 0 || count > length - start) count = length - start;
  if (count == length && start == 0) return *this;
  const View rest = view().substr(codec::unitsOf(characters_, start, view().size()));
  const View part = rest.substr(0, codec::unitsOf(rest.data(), count, rest.size()));
  return String_T(withoutTrailingNuls(part));
}

template <class T>
int String_T<T>::insertUnits(int position, View units) {
  const std::size_t split = clampPosition(position, view().size());
  assign(view().substr(0, split), units, view().substr(split));
  return static_cast<int>(view().size());
}

template <class T>
int String_T<T>::insert(int position, const T* text) {
  return insertUnits(position, Units<T>(text));
}

template <class T>
int String_T<T>::insert(int position, const String_T& text) {
  return insertUnits(position, text.view());
}

template <class T>
int String_T<T>::insert(int position, int code) {
  return insertUnits(position, Units<T>(code));
}

template <class T>
int String_T<T>::erase(int position, int count) {
  if (count < 1) return count;
  const std::size_t split = clampPosition(position, view().size());
  const View rest = view().substr(split);
  assign(view().substr(0, split), rest.substr(clampPosition(count, rest.size())));
  return count;
}

template <class T>
int String_T<T>::replaceUnits(View pattern, View replacement) {
  if (pattern.empty()) return 0;
  const View searched = characters_;
  // Counting the matches first gives the result one block of its exact size.
  int count = 0;
  std::size_t done = 0;
  for (std::size_t match; (match = searched.find(pattern, done)) != View::npos; ++count) {
    done = match + pattern.size();
  }
  if (count == 0) return 0;
  // The pattern and the replacement may lie in these characters, so the result is built apart.
  const bool inPlace = pattern.size() == replacement.size() && !data()->isShared();
  const View rest = inPlace ? View() : view().substr(done);
  String_T result;
  const std::uint64_t matches = count;
  result.characters_ = StringData::allocate(done + rest.size() + matches * replacement.size() -
                                            matches * pattern.size());
  T* end = result.characters_;
  const auto put = [&end](View part) {
    copyBytes(end, part.data(), part.size() * sizeof(T));
    end += part.size();
  };
  for (std::size_t from = 0; from < done;) {
    const std::size_t match = searched.find(pattern, from);
    put(searched.substr(from, match - from));
    put(replacement);
    from = match + pattern.size();
  }
  put(rest);
  if (inPlace) {
    copyBytes(characters_, result.characters_, done * sizeof(T));
    data()->length = lengthOfBlock<T>(view().size());
  } else {
    std::swap(characters_, result.characters_);
  }
  return count;
}

template <class T>
int String_T<T>::remove(const T* text) {
  return replaceUnits(Units<T>(text), {});
}

template <class T>
int String_T<T>::remove(const String_T& text) {
  return replaceUnits(text.view(), {});
}

template <class T>
int String_T<T>::remove(int code) {
  return replaceUnits(Units<T>(code), {});
}

template <class T>
int String_T<T>::replace(const T* pattern, const T* replacement) {
  return replaceUnits(Units<T>(pattern), Units<T>(replacement));
}

template <class T>
int String_T<T>::replace(const T* pattern, const String_T& replacement) {
  return replaceUnits(Units<T>(pattern), replacement.view());
}

template <class T>
int String_T<T>::replace(const String_T& pattern, const T* replacement) {
  return replaceUnits(pattern.view(), Units<T>(replacement));
}

template <class T>
int String_T<T>::replace(const String_T& pattern, const String_T& replacement) {
  return replaceUnits(pattern.view(), replacement.view());
}

template <class T>
int String_T<T>::replace(int code, int replacement) {
  return replaceUnits(Units<T>(code), Units<T>(replacement));
}

template <class T>
int String_T<T>::format(const T* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int count = vprintf(format, arguments);
  va_end(arguments);
  return count;
}

template <class T>
int String_T<T>::vprintf(const T* format, std::va_list arguments) {
  if (!format) return -1;
  using Char = std::conditional_t<kIsWide<T>, wchar_t, char>;
  const auto text = platform::vformat(reinterpret_cast<const Char*>(format), arguments);
  assign(View(reinterpret_cast<const T*>(text.data()), text.size()));
  return static_cast<int>(text.size());
}

template <class T>
String_T<T> String_T<T>::operator+(const T* text) const {
  return String_T(*this) += text;
}

template <class T>
String_T<T> String_T<T>::operator+(const String_T& text) const {
  return String_T(*this) += text;
}

template <class T>
String_T<T>& String_T<T>::operator+=(const T* text) {
  return text && *text ? assign(view(), Units<T>(text)) : *this;
}

template <class T>
String_T<T>& String_T<T>::operator+=(const String_T& text) {
  if (isEmpty()) return *this = text;
  return text.isEmpty() ? *this : assign(view(), text.view());
}

template <class T>
String_T<T>& String_T<T>::operator+=(int code) {
  return *this += View(Units<T>(code)).data();
}

template <class T>
bool String_T<T>::operator==(const String_T& other) const {
  return view() == other.view();
}

template <class T>
bool String_T<T>::operator==(const T* text) const {
  return compare(text) == 0;
}

template <class T>
std::strong_ordering String_T<T>::operator<=>(const String_T& other) const {
  return view().compare(other.view()) <=> 0;
}

template <class T>
std::strong_ordering String_T<T>::operator<=>(const T* text) const {
  return compare(text) <=> 0;
}

template <class T>
bool String_T<T>::operator<(const String_T& other) const {
  return view() < other.view();
}

template <class T>
int String_T<T>::compare(const T* text) const {
  return std::clamp(View(characters_).compare(Units<T>(text)), -1, 1);
}

template <class T>
int String_T<T>::compareNoCase(const T* text) const {
  if (!text) text = StringData::empty();
  const Units<T> units(text);
  const T* ours = characters_;
  const T* theirs = View(units).data();
  while (*ours && lowered(*ours) == lowered(*theirs)) ++ours, ++theirs;
  return lowered(*ours) - lowered(*theirs);
}

template <class T>
String_T<T>& String_T<T>::keepOnly(View part) {
  return part.size() == view().size() ? *this : assign(part);
}

template <class T>
String_T<T>& String_T<T>::trim() {
  return keepOnly(withoutTrailingSpace(withoutLeadingSpace(view())));
}

template <class T>
String_T<T>& String_T<T>::trimLeft() {
  return keepOnly(withoutLeadingSpace(view()));
}

template <class T>
String_T<T>& String_T<T>::trimRight() {
  return keepOnly(withoutTrailingSpace(view()));
}

template <class T>
String_T<T>& String_T<T>::shiftLetters(T first, T newFirst) {
  constexpr int kLetters = 26;
  if (data()->isShared()) assign(view());
  for (T* unit = characters_; *unit; ++unit) {
    if (*unit >= first && *unit < first + kLetters) *unit += newFirst - first;
  }
  return *this;
}

template <class T>
String_T<T>& String_T<T>::toLowerCase() {
  return shiftLetters('A', 'a');
}

template <class T>
String_T<T>& String_T<T>::toUpperCase() {
  return shiftLetters('a', 'A');
}

template class String_T<wchar_t>;
template class String_T<char>;
template class String_T<unsigned char>;

}  // namespace zek
