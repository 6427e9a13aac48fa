#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "WireTypes.h"
#include "zek/common/framework/WireTransfer.h"

namespace {

using Payload = std::vector<std::uint8_t>;

/// Puts one new entry into every container of a field list, and into the containers of that entry.
class Filler : public zek::wire::Transfer<Filler> {
 public:
  static constexpr bool kReads = false;

  explicit Filler(zek::wire::Packager& scratch) : Transfer(scratch) {}

 private:
  friend Transfer;
  using Transfer::Field;

  bool Raw(const void*, int) { return true; }
  bool Field(const auto&) { return true; }

  template <class Container, class Keys>
  bool Field(zek::wire::List<Container, Keys> list) {
    Container& container = list.container;
    if constexpr (zek::wire::Map<Container>) {
      return Field(container.try_emplace(typename Container::key_type{}).first->second);
    } else {
      container.emplace_back();
      return Field(container.back());
    }
  }

  template <class Container, class Keys>
  bool Field(zek::wire::Items<Container, Keys> items) {
    return Field(items.list);
  }

  template <class... Columns>
  bool Field(zek::wire::Rows<Columns...> rows) {
    std::apply([](Columns&... columns) { (columns.emplace_back(), ...); }, rows.columns);
    return true;
  }
};

/// Reaches the constructor and functions that a base of commands keeps protected.
template <class T>
struct Open : T {
  using T::Read;
  using T::Write;
};

template <>
struct Open<FGameActivityBase> : FGameActivityChristmas {};

/// Takes the object as it comes, since a few writers are not const.
template <class Packager>
Payload written(auto&& object) {
  Packager package;
  object.Write(&package);
  return {package.GetBuffer(), package.GetBuffer() + package.GetDataSize()};
}

/// Of a type that holds a container, says whether moving or copying a filled one into itself
/// changes what it writes; of any other type, says nothing.
template <class T, class Packager>
void expectSelfAssignmentKeeps(std::string_view name, int& checked) {
  Open<T> object;
  const Payload empty = written<Packager>(object);
  CCmdPackager scratch;
  Filler(scratch).Fields(static_cast<T&>(object));
  const Payload filled = written<Packager>(object);
  if (filled == empty) return;
  ++checked;

  T& target = object;
  T& source = object;
  target = source;
  EXPECT_EQ(written<Packager>(object), filled) << name << " copied into itself";
  target = std::move(source);
  EXPECT_EQ(written<Packager>(object), filled) << name << " moved into itself";

  Open<T> other;
  static_cast<T&>(other) = std::move(source);
  EXPECT_EQ(written<Packager>(other), filled) << name << " moved into another";
}

TEST(EveryValue, KeepsItsContainersWhenAssignedToItself) {
  int checked = 0;
#define COMMAND_FORM(X) expectSelfAssignmentKeeps<X, CCmdPackager>(#X, checked);
#define DATA_FORM(X) expectSelfAssignmentKeeps<X, CDataPackager>(#X, checked);
  ZEK_EACH_COMMAND(COMMAND_FORM)
  ZEK_EACH_COMMAND_RECORD(COMMAND_FORM)
  ZEK_EACH_DATA_RECORD(DATA_FORM)
  ZEK_EACH_RECORD(DATA_FORM)
  ZEK_EACH_DATA_FIRST_RECORD(DATA_FORM)
#undef COMMAND_FORM
#undef DATA_FORM
  // The types with a container that travels, of which there are many.
  EXPECT_GT(checked, 60) << checked;
}

/// Says whether moving a filled command, into a new one or over another, leaves it as it was.
template <class T>
void expectMovesCopy(std::string_view name) {
  Open<T> source;
  CCmdPackager scratch;
  Filler(scratch).Fields(static_cast<T&>(source));
  const Payload filled = written<CCmdPackager>(source);
  T constructed(std::move(static_cast<T&>(source)));
  EXPECT_EQ(written<CCmdPackager>(source), filled) << name << " moved into a new one";
  T assigned;
  assigned = std::move(static_cast<T&>(source));
  EXPECT_EQ(written<CCmdPackager>(source), filled) << name << " moved over another";
}

TEST(EveryValue, RankingRepliesKeepTheirLinesWhenMoved) {
#define MOVES_COPY(X) expectMovesCopy<X>(#X);
  MOVES_COPY(CCmdReplySortAccount)
  MOVES_COPY(CCmdReplySortCalorie)
  MOVES_COPY(CCmdReplySortRush)
  MOVES_COPY(CCmdReplySortMusic)
  MOVES_COPY(CCmdReplySortBrain)
  MOVES_COPY(CCmdReplySortKinect)
  MOVES_COPY(CCmdReplySortPemmoCalorie)
  MOVES_COPY(CCmdReplyEndGame)
  MOVES_COPY(CCmdReplyFinishMission)
#undef MOVES_COPY
}

}  // namespace
