#include <charconv>
#include <cstdlib>
#include <string>

#include "common/Conversion.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace platform {
namespace {

using namespace conversion;

template <class Char>
constexpr bool isSpace(Char unit) {
  return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

/// The value of a digit in any base up to 16; 16 for anything else.
int digitValue(int unit) {
  if (isDigit(unit)) return unit - '0';
  const int lower = unit | 0x20;
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 16;
}

/// What a well-formed number beyond a double's range stands for: infinity or zero.
double beyondRange(const std::string& number) {
  const std::size_t end = std::min(number.find_first_of("eE"), number.size());
  const auto point = static_cast<double>(std::min(number.find('.'), end));
  const auto firstDigit = static_cast<double>(number.find_first_of("123456789"));
  const double exponent = end < number.size() ? std::strtod(&number[end + 1], nullptr) : 0;
  return point - firstDigit + exponent > 0 ? std::numeric_limits<double>::infinity() : 0;
}

template <class Char>
class Scanner {
 public:
  Scanner(const Char* text, std::va_list arguments) : start_(text), rest_(text) {
    va_copy(arguments_, arguments);
  }
  Scanner(const Scanner&) = delete;
  ~Scanner() { va_end(arguments_); }

  int run(const Char* format) {
    while (*format) {
      if (!step(format)) return stored_ == 0 && rest_.empty() ? -1 : stored_;
    }
    return stored_;
  }

 private:
  using View = std::basic_string_view<Char>;

  bool step(const Char*& format) {
    if (isSpace(*format)) {
      ++format;
      skipSpaces();
      return true;
    }
    if (!take(format, "%")) return match(*format++);

    discarded_ = take(format, "*");
    width_ = takeNumber(format);
    size_ = takeSize(format);
    if (!*format) return false;
    const int type = std::char_traits<Char>::to_int_type(*format++);
    if (type != 'c' && type != 'C' && type != '[' && type != 'n') skipSpaces();
    return convert(type, format);
  }

  bool convert(int type, const Char*& format) {
    switch (type) {
      case '%':
        return match('%');
      case 'd':
      case 'u':
        return readInteger(10);
      case 'i':
        return readInteger(0);
      case 'o':
        return readInteger(8);
      case 'x':
      case 'X':
        return readInteger(16);
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G':
        return readFloat();
      case 'c':
      case 'C':
        width_ = std::max(width_, 1);
        return readText(type, [](Char) { return true; });
      case 's':
      case 'S':
        return readText(type, [](Char unit) { return !isSpace(unit); });
      case '[':
        return readSet(format);
      case 'n':
        storeInteger(rest_.data() - start_);
        return true;
      default:
        return false;
    }
  }

  void skipSpaces() {
    while (!rest_.empty() && isSpace(rest_.front())) rest_.remove_prefix(1);
  }

  bool match(Char unit) {
    if (!rest_.starts_with(unit)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  /// As much of the text as the field's width allows.
  View field() const { return width_ > 0 ? rest_.substr(0, width_) : rest_; }

  bool finishField(const Char* end) {
    rest_.remove_prefix(end - rest_.data());
    if (!discarded_) ++stored_;
    return true;
  }

  /// Steps over a sign, and tells whether it was a minus.
  static bool takeSign(View& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
  }

  template <class T, class Value>
  void store(Value value) {
    if (!discarded_) *va_arg(arguments_, T*) = static_cast<T>(value);
  }

  void storeInteger(std::uint64_t value) {
    if (size_ == Size::kByte) return store<std::uint8_t>(value);
    if (size_ == Size::kShort) return store<std::uint16_t>(value);
    if (size_ == Size::k64) return store<std::uint64_t>(value);
    store<std::uint32_t>(value);
  }

  bool readInteger(int base) {
    View text = field();
    const bool negative = takeSign(text);
    const bool hexPrefix =
        text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x' && digitValue(text[2]) < 16;
    if (base == 0) base = hexPrefix ? 16 : text.starts_with('0') ? 8 : 10;
    if (base == 16 && hexPrefix) text.remove_prefix(2);

    const Char* digits = text.data();
    std::uint64_t value = 0;
    for (; !text.empty() && digitValue(text.front()) < base; text.remove_prefix(1)) {
      value = value * base + digitValue(text.front());
    }
    if (text.data() == digits) return false;
    storeInteger(negative ? 0 - value : value);
    return finishField(text.data());
  }

  bool readFloat() {
    View text = field();
    const bool negative = takeSign(text);
    std::string number;
    for (std::size_t i = 0; i < text.size() && text[i] > ' ' && text[i] <= 'z'; ++i) {
      number += static_cast<char>(text[i]);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::invalid_argument || number.starts_with('-')) return false;
    number.resize(end - number.data());
    if (error == std::errc::result_out_of_range) value = beyondRange(number);
    if (negative) value = -value;

    if (size_ == Size::kLong) {
      store<double>(value);
    } else if (size_ == Size::kLongDouble) {
      store<long double>(value);
    } else {
      store<float>(value);
    }
    return finishField(text.data() + number.size());
  }

  static bool isInSet(View set, Char unit) {
    for (std::size_t i = 0; i < set.size(); ++i) {
      const Char first = set[i];
      if (i + 2 < set.size() && set[i + 1] == '-') i += 2;
      if (unit >= first && unit <= set[i]) return true;
    }
    return false;
  }

  bool readSet(const Char*& format) {
    const bool inverted = take(format, "^");
    // A bracket in the first place belongs to the set.
    const std::size_t length = View(format).find(']', 1);
    if (length == View::npos) return false;
    const View set(format, length);
    format += length + 1;
    return readText('s', [&](Char unit) { return isInSet(set, unit) != inverted; });
  }

  template <class Accepts>
  bool readText(int type, Accepts accepts) {
    View text = field();
    text = text.substr(0, std::ranges::find_if_not(text, accepts) - text.begin());
    if (text.empty()) return false;
    const bool terminated = type == 's' || type == 'S';
    if (isWideText<Char>(type, size_)) {
      storeText<wchar_t>(text, terminated);
    } else {
      storeText<char>(text, terminated);
    }
    return finishField(text.data() + text.size());
  }

  template <class Target>
  void storeText(View text, bool terminated) {
    if (discarded_) return;
    std::basic_string<Target> units;
    if constexpr (std::is_same_v<Target, Char>) {
      units = text;
    } else if constexpr (std::is_same_v<Target, char>) {
      units = toUtf8(text);
    } else {
      units = fromUtf8(text);
    }
    // The width is all that is known of the caller's room, and a conversion may lengthen the text.
    if (width_ > 0 && std::ssize(units) > width_) units.resize(width_);
    std::copy_n(units.c_str(), units.size() + terminated, va_arg(arguments_, Target*));
  }

  const Char* start_;
  View rest_;
  std::va_list arguments_;
  int stored_ = 0;
  bool discarded_ = false;
  int width_ = 0;
  Size size_ = Size::kPlain;
};

}  // namespace

int scan(const char* text, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int stored = Scanner<char>(text, arguments).run(format);
  va_end(arguments);
  return stored;
}

int scan(const wchar_t* text, const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int stored = Scanner<wchar_t>(text, arguments).run(format);
  va_end(arguments);
  return stored;
}

}  // namespace platform
