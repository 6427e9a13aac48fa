#include "platform/ValueFormatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/Format.h"
#include "support/Memory.h"

namespace platform {
namespace {

enum Type : std::uint32_t {
  kChar,
  kShort,
  kInt,
  kUnsigned,
  kLongLong,
  kFloat,
  kDouble,
  kLongDouble,
  kColour,
  kFoo,
  kLongName,
  kFunction,
  kArray,
  kCharPointer,
  kCharPointerPointer,
  kIntPointer,
  kFooPointer,
  kFooPointerPointer,
  kFunctionPointer,
  kEndlessPointer,
  kUnknown
};

class TypeTable final : public TypeQuery {
 public:
  std::optional<std::uint32_t> tag(std::uint32_t type) const override {
    return rows_.contains(type) ? std::optional(rows_.at(type).tag) : std::nullopt;
  }
  std::optional<std::string> name(std::uint32_t type) const override {
    return type == kFoo ? "Foo" : std::string(2000, 'x');
  }
  std::optional<std::uint64_t> length(std::uint32_t type) const override {
    return rows_.at(type).length;
  }
  std::optional<std::uint32_t> pointee(std::uint32_t type) const override {
    return rows_.at(type).detail;
  }
  std::optional<std::uint32_t> basicType(std::uint32_t type) const override {
    return rows_.at(type).detail;
  }

 private:
  struct Row {
    std::uint32_t tag;
    /// The basic type, or what a pointer points to.
    std::uint32_t detail = 0;
    std::uint64_t length = 0;
  };

  const std::map<std::uint32_t, Row> rows_ = {
      {kChar, {16, 2, 1}},
      {kShort, {16, 6, 2}},
      {kInt, {16, 6, 4}},
      {kUnsigned, {16, 7, 4}},
      {kLongLong, {16, 6, 8}},
      {Type::kFloat, {16, 8, 4}},
      {kDouble, {16, 8, 8}},
      {kLongDouble, {16, 8, 16}},
      {kColour, {12}},
      {kFoo, {11}},
      {kLongName, {11}},
      {Type::kFunction, {13}},
      {Type::kArray, {15}},
      {kCharPointer, {14, kChar}},
      {kCharPointerPointer, {14, kCharPointer}},
      {kIntPointer, {14, kInt}},
      {kFooPointer, {14, kFoo}},
      {kFooPointerPointer, {14, kFooPointer}},
      {kFunctionPointer, {14, Type::kFunction}},
      {kEndlessPointer, {14, kEndlessPointer}},
  };
};

template <class T>
std::string shown(Type type, const T& variable) {
  return formatSymbolValue(TypeTable(), type, &variable);
}

std::string addressOf(const void* object) {
  return format("0x%08llx", std::uint64_t{reinterpret_cast<std::uintptr_t>(object)});
}

TEST(ValueFormatter, ShowsNumbersBySizeAndKind) {
  EXPECT_EQ(shown(kChar, 'A'), "41");
  EXPECT_EQ(shown(kShort, short{-1}), "ffff");
  EXPECT_EQ(shown(kInt, -5), "-5");
  EXPECT_EQ(shown(kUnsigned, 255u), "ff");
  EXPECT_EQ(shown(kLongLong, 255LL), "FF");
  EXPECT_EQ(shown(kFloat, 1.5f), "1.500000");
  EXPECT_EQ(shown(kDouble, 2.5), "2.500000");
  EXPECT_EQ(shown(kColour, 3), "3");
}

TEST(ValueFormatter, ShowsObjectsAndPointersByAddress) {
  const std::uintptr_t variable = 0xABC;
  EXPECT_EQ(shown(kFoo, variable), "(Foo) " + addressOf(&variable));
  EXPECT_EQ(shown(kFooPointer, variable), "(Foo *) 0x00000abc");
  EXPECT_EQ(shown(kFooPointerPointer, variable), "(Foo **) " + addressOf(&variable));
  for (const Type type : {kCharPointer, kCharPointerPointer, kIntPointer, kFunctionPointer}) {
    EXPECT_EQ(shown(type, variable), "0x00000abc");
  }
  EXPECT_EQ(formatBaseTypeValue(TypeQuery::kCharacter, 4, &variable), "abc");
  EXPECT_EQ(shown(kLongName, variable).size(), 1023u);
}

TEST(ValueFormatter, ShowsTheFirst31CharactersOfAText) {
  const char text[] =
      "0123456789012345678901234567890123456789\0hello\0................................";
  EXPECT_EQ(shown(kCharPointer, &text[0]),
            addressOf(text) + " \"0123456789012345678901234567890\"");
  EXPECT_EQ(shown(kCharPointer, &text[41]), addressOf(&text[41]) + " \"hello\"");
}

// A text may end just before memory that cannot be read: it is read up to its end, or up to 32
// bytes, whichever comes first.
TEST(ValueFormatter, ReadsATextOnlyUpToItsEnd) {
  const test::PageBeforeAHole page;
  const auto placed = [&](std::string_view text) {
    return std::copy(text.begin(), text.end(), page.end() - text.size()) - text.size();
  };
  const struct {
    std::string_view text;
    const char* expected;
  } cases[] = {
      {{"hi", 3}, "\"hi\""},
      {{"", 1}, "\"\""},
      {{"0123456789012345678901234567890\0", 32}, "\"0123456789012345678901234567890\""},
      {std::string_view("01234567890123456789012345678901234567890", 40),
       "\"0123456789012345678901234567890\""},
      {"0123456789", nullptr},
  };
  for (const auto& [text, expected] : cases) {
    const char* const start = placed(text);
    const auto word = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(start));
    ASSERT_EQ(word, reinterpret_cast<std::uintptr_t>(start));
    const std::string pointer = addressOf(start);
    EXPECT_EQ(shown(kCharPointer, start), expected ? pointer + " " + expected : pointer) << text;
    EXPECT_EQ(formatBaseTypeValue(TypeQuery::kCharacter, 4, &word),
              expected ? expected : format("%x", word));
  }
}

TEST(ValueFormatter, ShowsNothingOfWhatItCannotUnderstandOrRead) {
  for (const Type type : {kLongDouble, kArray, kEndlessPointer, kUnknown}) {
    EXPECT_EQ(shown(type, 0.0L), "");
  }
  EXPECT_EQ(formatSymbolValue(TypeTable(), kInt, nullptr), "");
}

}  // namespace
}  // namespace platform
