#include "zek/core/Callback.h"

#include <gtest/gtest.h>

#include <memory>

#include "zek/core/SharedPtr.h"

namespace zek {
namespace {

using Handler = CallbackHandler<int, int>;

int twice(int value) {
  return 2 * value;
}

int negated(int value) {
  return -value;
}

struct Adder {
  virtual ~Adder() = default;
  virtual int add(int value) { return value + 1; }
  virtual int addMore(int value) { return value + 2; }
};

struct Scaler {
  virtual ~Scaler() = default;
  virtual int scale(int value) { return value * 10; }
};

struct Both : Adder, Scaler {
  int add(int value) override { return value + 100; }
};

TEST(Callback, IsEqualOnlyForTheSameFunctionAndObject) {
  Both one, other;
  const auto makeAll = [&] {
    return std::vector<Handler>{{},
                                twice,
                                negated,
                                {&one, &Adder::add},
                                {&one, &Adder::addMore},
                                {&one, &Scaler::scale},
                                {&other, &Adder::add}};
  };
  const std::vector<Handler> left = makeAll(), right = makeAll();
  const int results[] = {0, 6, -3, 103, 5, 30, 103};
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left[i](3), results[i]);
    for (std::size_t j = 0; j < right.size(); ++j) EXPECT_EQ(left[i] == right[j], i == j);
  }
}

TEST(Callback, SurvivesDroppingItselfDuringItsCall) {
  struct Once {
    int call(int value) {
      handler = {};
      return value;
    }
    Handler handler{this, &Once::call};
  } once;
  EXPECT_EQ(once.handler(7), 7);
  EXPECT_FALSE(once.handler);
}

TEST(SharedPtr, DeletesTheObjectWithItsLastOwner) {
  const auto witness = std::make_shared<int>();
  SharedPtr<std::shared_ptr<int>> first(new std::shared_ptr<int>(witness));
  auto second = first;
  first = {};
  EXPECT_EQ(witness.use_count(), 2);
  second = nullptr;
  EXPECT_EQ(witness.use_count(), 1);
  EXPECT_TRUE(second.isNull());
}

}  // namespace
}  // namespace zek
