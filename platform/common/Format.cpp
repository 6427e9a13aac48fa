#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/Conversion.h"
#include "platform/Text.h"

namespace platform {
namespace {

using namespace conversion;

struct Field {
  bool leftAligned = false;
  bool plusSign = false;
  bool blankSign = false;
  bool alternate = false;
  bool zeroPadded = false;
  std::size_t width = 0;
  int precision = -1;
  Size size = Size::kPlain;
  int type = 0;

  bool isUpperCase() const { return type >= 'A' && type <= 'Z'; }
  std::string sign(bool negative) const {
    return negative ? "-" : plusSign ? "+" : blankSign ? " " : "";
  }
};

void makeUpperCase(std::string& text) {
  for (char& unit : text) {
    if (unit >= 'a' && unit <= 'z') unit = static_cast<char>(unit - 'a' + 'A');
  }
}

std::string toChars(double value, std::chars_format style, int precision) {
  constexpr std::size_t kLongestWithoutFraction = 320;
  std::string text(kLongestWithoutFraction + precision, '\0');
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value, style, precision);
  text.resize(end.ptr - text.data());
  return text;
}

/// `%#g`, which keeps the trailing zeros that `to_chars` drops.
std::string generalWithZeros(double value, int precision) {
  const int digits = std::max(precision, 1);
  std::string scientific = toChars(value, std::chars_format::scientific, digits - 1);
  const int exponent = std::atoi(&scientific[scientific.find('e') + 1]);
  if (exponent < -4 || exponent >= digits) return scientific;
  return toChars(value, std::chars_format::fixed, digits - 1 - exponent);
}

std::string floatDigits(double magnitude, const Field& field) {
  const auto precisionOr = [&](int usual) { return field.precision < 0 ? usual : field.precision; };
  switch (field.type | 0x20) {
    case 'a':
      return toChars(magnitude, std::chars_format::hex, precisionOr(13));
    case 'e':
      return toChars(magnitude, std::chars_format::scientific, precisionOr(6));
    case 'f':
      return toChars(magnitude, std::chars_format::fixed, precisionOr(6));
    default:
      return field.alternate ? generalWithZeros(magnitude, precisionOr(6))
                             : toChars(magnitude, std::chars_format::general, precisionOr(6));
  }
}

template <class Char>
class Formatter {
 public:
  explicit Formatter(std::va_list arguments) { va_copy(arguments_, arguments); }
  Formatter(const Formatter&) = delete;
  ~Formatter() { va_end(arguments_); }

  std::basic_string<Char> run(const Char* format) {
    while (*format) {
      const Char* literal = format;
      while (*format && *format != '%') ++format;
      out_.append(literal, format);
      if (take(format, "%")) put(takeField(format));
    }
    if constexpr (std::is_same_v<Char, wchar_t>) {
      if (!isUtf16(out_)) return toUtf16(out_);
    }
    return std::move(out_);
  }

 private:
  template <class T>
  T next() {
    return va_arg(arguments_, T);
  }

  static bool takeFlag(const Char*& format, Field& field) {
    static constexpr std::pair<std::string_view, bool Field::*> kFlags[] = {
        {"-", &Field::leftAligned},
        {"+", &Field::plusSign},
        {" ", &Field::blankSign},
        {"#", &Field::alternate},
        {"0", &Field::zeroPadded}};
    for (const auto& [mark, flag] : kFlags) {
      if (take(format, mark)) return field.*flag = true;
    }
    return false;
  }

  Field takeField(const Char*& format) {
    Field field;
    while (takeFlag(format, field)) continue;
    const std::int64_t width = take(format, "*") ? next<int>() : takeNumber(format);
    field.leftAligned |= width < 0;
    field.width = static_cast<std::size_t>(std::abs(width));
    if (take(format, ".")) field.precision = take(format, "*") ? next<int>() : takeNumber(format);
    field.size = takeSize(format);
    if (*format) field.type = std::char_traits<Char>::to_int_type(*format++);
    return field;
  }

  void put(const Field& field) {
    switch (field.type) {
      case 0:
        return;
      case 'd':
      case 'i':
        return putSigned(field);
      case 'u':
        return putInteger(field, "", nextUnsigned(field.size), 10);
      case 'o':
        return putInteger(field, "", nextUnsigned(field.size), 8);
      case 'x':
      case 'X':
        return putInteger(field, "", nextUnsigned(field.size), 16);
      case 'p':
        return putPointer(field);
      case 'a':
      case 'A':
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
        return putFloat(field);
      case 'c':
      case 'C':
        return isWideText<Char>(field.type, field.size) ? putCharacter<wchar_t>(field)
                                                        : putCharacter<char>(field);
      case 's':
      case 'S':
        return isWideText<Char>(field.type, field.size) ? putString<wchar_t>(field)
                                                        : putString<char>(field);
      default:
        out_ += static_cast<Char>(field.type);
    }
  }

  std::uint64_t nextUnsigned(Size size) {
    if (size == Size::k64) return next<std::uint64_t>();
    const auto value = next<std::uint32_t>();
    return size == Size::kByte ? value & 0xFF : size == Size::kShort ? value & 0xFFFF : value;
  }

  std::int64_t nextSigned(Size size) {
    if (size == Size::k64) return next<std::int64_t>();
    const auto value = next<std::int32_t>();
    if (size == Size::kByte) return static_cast<std::int8_t>(value);
    return size == Size::kShort ? static_cast<std::int16_t>(value) : value;
  }

  void putSigned(const Field& field) {
    const std::int64_t value = nextSigned(field.size);
    const auto bits = static_cast<std::uint64_t>(value);
    putInteger(field, field.sign(value < 0), value < 0 ? 0 - bits : bits, 10);
  }

  void putPointer(Field field) {
    field.type = 'X';
    field.precision = 2 * sizeof(void*);
    putInteger(field, "", reinterpret_cast<std::uintptr_t>(next<void*>()), 16);
  }

  void putInteger(Field field, std::string prefix, std::uint64_t magnitude, int base) {
    char buffer[24];
    std::string digits(buffer, std::to_chars(buffer, std::end(buffer), magnitude, base).ptr);
    if (field.precision >= 0) {
      field.zeroPadded = false;
      if (magnitude == 0) digits.clear();
      if (std::ssize(digits) < field.precision) {
        digits.insert(0, field.precision - digits.size(), '0');
      }
    }
    if (field.alternate && base == 8 && !digits.starts_with('0')) prefix += '0';
    if (field.alternate && base == 16 && magnitude != 0) prefix += "0x";
    putNumber(field, std::move(prefix), std::move(digits));
  }

  void putFloat(Field field) {
    const double value =
        field.size == Size::kLongDouble ? static_cast<double>(next<long double>()) : next<double>();
    std::string prefix = field.sign(std::signbit(value));
    if (!std::isfinite(value)) {
      field.zeroPadded = false;
      return putNumber(field, prefix, std::isnan(value) ? "nan" : "inf");
    }
    const bool hexadecimal = field.type == 'a' || field.type == 'A';
    std::string digits = floatDigits(std::abs(value), field);
    if (field.alternate && digits.find('.') == std::string::npos) {
      digits.insert(std::min(digits.find(hexadecimal ? 'p' : 'e'), digits.size()), 1, '.');
    }
    if (hexadecimal) prefix += "0x";
    putNumber(field, std::move(prefix), std::move(digits));
  }

  void putNumber(const Field& field, std::string prefix, std::string digits) {
    if (field.isUpperCase()) {
      makeUpperCase(prefix);
      makeUpperCase(digits);
    }
    putPadded(field, prefix, std::string_view(digits));
  }

  template <class Source>
  void putCharacter(const Field& field) {
    const auto unit = static_cast<Source>(next<int>());
    putText(field, std::basic_string_view<Source>(&unit, 1));
  }

  template <class Source>
  void putString(const Field& field) {
    static constexpr Source kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
    const Source* text = next<const Source*>();
    if (!text) text = kNull;
    // With a precision the text need not be terminated.
    int length = 0;
    while (length != field.precision && text[length]) ++length;
    putText(field, std::basic_string_view<Source>(text, length));
  }

  template <class Source>
  void putText(const Field& field, std::basic_string_view<Source> text) {
    if constexpr (std::is_same_v<Source, Char>) {
      putPadded(field, "", text);
    } else if constexpr (std::is_same_v<Source, char>) {
      putText<Char>(field, fromUtf8(text));
    } else {
      putText<Char>(field, toUtf8(text));
    }
  }

  template <class Body>
  void putPadded(const Field& field, std::string_view prefix, Body body) {
    const std::size_t padding = field.width - std::min(field.width, prefix.size() + body.size());
    if (!field.leftAligned && !field.zeroPadded) out_.append(padding, ' ');
    out_.append(prefix.begin(), prefix.end());
    if (!field.leftAligned && field.zeroPadded) out_.append(padding, '0');
    out_.append(body.begin(), body.end());
    if (field.leftAligned) out_.append(padding, ' ');
  }

  std::va_list arguments_;
  std::basic_string<Char> out_;
};

}  // namespace

std::string vformat(const char* format, std::va_list arguments) {
  return Formatter<char>(arguments).run(format);
}

std::wstring vformat(const wchar_t* format, std::va_list arguments) {
  return Formatter<wchar_t>(arguments).run(format);
}

std::string format(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text = vformat(format, arguments);
  va_end(arguments);
  return text;
}

std::wstring format(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::wstring text = vformat(format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace platform
