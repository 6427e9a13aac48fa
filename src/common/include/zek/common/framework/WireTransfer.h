#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <vector>

#include "zek/common/framework/Wire.h"
#include "zek/net/NetAddress.h"

/// The two directions of a field list.
namespace zek::wire {

template <class T>
concept Sequence = requires(T& container) {
  container.push_back(container.front());
};

template <class T>
concept Map = requires {
  typename T::mapped_type;
};

template <class T>
concept Array = std::ranges::random_access_range<T> && !Sequence<T>;

template <class T>
concept Scalar = (Integer<T> && sizeof(T) <= 4) || OneOf<T, bool, float, Uuid, WideString, Buffer>;

template <class T>
concept Record = requires(T& record, CCmdPackager* command, CDataPackager* data) {
  requires requires {
    record.TransferFields(command);
  } || requires {
    record.Read(command);
  } || requires {
    record.Read(data);
  };
  requires !std::derived_from<T, Packager>;
};

template <class T>
inline constexpr bool kIsPart = false;
template <class Base>
inline constexpr bool kIsPart<Part<Base>> = true;

/// What both directions do alike. `Direction` adds a `Field` for every other kind of entry.
template <class Direction>
class Transfer {
 public:
  explicit Transfer(Packager& package) : package_(package) {}

  Packager& GetPackage() const { return package_; }

  /// Transfers list entries, up to the first that fails.
  template <class... Entries>
  bool operator()(Entries&&... entries) {
    return (static_cast<Direction*>(this)->Field(entries) && ...);
  }

  /// Transfers the list of `object`, after its base part where that goes first.
  template <class T, class... Entries>
  bool Object(T& object, Entries&&... entries) {
    if constexpr (requires { typename T::BasePart; } && !(kIsPart<Entries> || ...)) {
      if (!Fields<typename T::BasePart>(object)) return false;
    }
    return (*this)(entries...);
  }

  /// Transfers `object` as a `T`, whatever it really is.
  template <class T>
  bool Fields(T& object) {
    // A class without a list of its own inherits its base's, which has another type.
    using OwnList = bool (T::*)(Direction&);
    constexpr bool hasOwnList = requires {
      requires std::same_as<decltype(&T::template TransferFields<Direction>), OwnList>;
    };
    constexpr bool hasList = requires {
      &T::template TransferFields<Direction>;
    };
    constexpr bool hasBase = requires {
      typename T::BasePart;
    };
    if constexpr (hasOwnList || (hasList && !hasBase)) {
      return object.TransferFields(*static_cast<Direction*>(this));
    } else if constexpr (hasBase) {
      return Object(object);
    } else {
      return true;
    }
  }

 protected:
  bool Field(Record auto& record) { return Fields(record); }
  bool Field(NetAddress& address) { return (*this)(address.ip, address.port); }
  bool Field(Array auto& array) { return Elements(array, std::ssize(array)); }

  template <class Container>
  requires Sequence<Container> || Map<Container>
  bool Field(Container& container) { return (*this)(list(container, 0)); }

  bool Field(Packager& packager) { return (*this)(bytes(packager, kRefusesNegativeCount)); }

  template <class Base>
  bool Field(Part<Base> part) {
    return Fields(part.object);
  }

  template <class T>
  bool Field(First<T> first) {
    if (first.count < 0) return !(first.options & kRefusesNegativeCount);
    return first.count <= std::ssize(first.array) && Elements(first.array, first.count);
  }

  template <class Function>
  bool Field(Custom<Function> custom) {
    return custom.function(*static_cast<Direction*>(this));
  }

  Packager& package_;

 private:
  bool Elements(auto& array, std::ptrdiff_t count) {
    if constexpr (OneOf<std::ranges::range_value_t<decltype(array)>, char, unsigned char>) {
      return static_cast<Direction*>(this)->Raw(std::data(array), static_cast<int>(count));
    } else {
      return std::all_of(std::begin(array), std::begin(array) + count, std::ref(*this));
    }
  }
};

/// Appends list entries to a packager. It changes none of them.
class Writer : public Transfer<Writer> {
 public:
  static constexpr bool kReads = false;

  explicit Writer(Packager& package) : Transfer(package), startSize_(package.GetDataSize()) {}

 private:
  friend Transfer;
  using Transfer::Field;

  bool Raw(const void* bytes, int size) { return package_.Write(bytes, size); }
  bool Size(const auto& container) { return package_.Write(static_cast<int>(container.size())); }

  template <class T>
  requires Scalar<T> || std::is_enum_v<T>
  bool Field(const T& value) { return package_.Write(value); }

  bool Field(const WideString& text) { return package_.Write(text); }

  bool Field(const uuid_node_t& node) { return Raw(&node, sizeof node); }
  bool Field(Constant constant) { return Field(constant.value); }

  bool Field(Bytes bytes) {
    // An object may be written into a packager of its own, which sends what it held before.
    const int size = &bytes.packager == &package_ ? startSize_ : bytes.packager.GetDataSize();
    return Field(size) && Raw(bytes.packager.GetBuffer(), size);
  }

  bool Field(Unlimited unlimited) {
    const int size = unlimited.buffer.getBufferSize();
    return Field(size) && Raw(unlimited.buffer.getBuffer(), size);
  }

  template <class Container, class Keys>
  bool Field(List<Container, Keys> list) {
    return Size(list.container) && Field(items(list));
  }

  template <class Container>
  bool Field(Count<Container> count) {
    return Size(count.container);
  }

  template <class Container, class Keys>
  bool Field(Items<Container, Keys> items) {
    return std::ranges::all_of(items.list.container, [&](auto& entry) {
      if constexpr (!Map<Container>) {
        return Field(entry);
      } else if constexpr (std::same_as<Keys, OwnKeys>) {
        return (*this)(entry.first, entry.second);
      } else {
        return Field(entry.second);
      }
    });
  }

  template <class... Columns>
  bool Field(Rows<Columns...> rows) {
    const std::size_t count = std::get<0>(rows.columns).size();
    const auto writeRows = [&](Columns&... columns) {
      if (((columns.size() < count) || ...)) return false;
      for (std::size_t row = 0; row < count; ++row) {
        if (!(*this)(columns[row]...)) return false;
      }
      return true;
    };
    return std::apply(writeRows, rows.columns);
  }

  template <class T>
  bool Field(Partial<T> partial) {
    return Field(partial.array);
  }

  const int startSize_;
};

/// Fills list entries from a packager. It never allocates or loops on a count alone.
class Reader : public Transfer<Reader> {
 public:
  static constexpr bool kReads = true;

  using Transfer::Transfer;

 private:
  friend Transfer;
  using Transfer::Field;

  /// A count that was read ahead of its container's entries.
  struct EarlyCount {
    const void* container;
    int count;
  };

  bool Raw(void* bytes, int size) { return package_.Read(bytes, size); }

  bool ReadCount(int& count, Options options) {
    count = 0;
    if (!package_.Read(count)) return options & kCountMayBeMissing;
    if (count < 0 && (options & kRefusesNegativeCount)) return false;
    count = std::max(count, 0);
    return count > 0 || !(options & kRefusesEmpty);
  }

  int CountOf(const void* container) const {
    const auto found =
        std::find_if(earlyCounts_.rbegin(), earlyCounts_.rend(),
                     [&](const EarlyCount& early) { return early.container == container; });
    return found != earlyCounts_.rend() ? found->count : 0;
  }

  bool Field(Scalar auto& value) { return package_.Read(value); }

  /// An empty text, the commonest, is a count of 0 in one byte.
  bool Field(WideString& text) {
    if (package_.GetUnreadSize() == 0 || package_.GetBuffer()[package_.GetReadPointer()] != 0) {
      return package_.Read(text);
    }
    package_.Take(1);
    if (!text.isEmpty()) text = WideString();
    return true;
  }
  bool Field(uuid_node_t& node) { return Raw(&node, sizeof node); }
  bool Field(Constant constant) { return Field(constant.value); }

  template <class T>
  requires std::is_enum_v<T>
  bool Field(T& value) {
    static_assert(std::same_as<std::underlying_type_t<T>, std::int32_t>, "Any value may arrive.");
    std::int32_t number = 0;
    if (!Field(number)) return false;
    value = static_cast<T>(number);
    return true;
  }

  bool Field(Bytes bytes) {
    int size = 0;
    if (!ReadCount(size, bytes.options)) return false;
    const std::uint8_t* content = package_.Take(size);
    return content && bytes.packager.Write(content, size);
  }

  bool Field(Unlimited unlimited) {
    int size = 0;
    return ReadCount(size, kRefusesNegativeCount) && size <= package_.GetUnreadSize() &&
           unlimited.buffer.setBufferSize(size) == size && Raw(unlimited.buffer.getBuffer(), size);
  }

  template <class Container, class Keys>
  bool Field(List<Container, Keys> list) {
    if (list.options & kEmptiedBeforeCount) list.container.clear();
    int count = 0;
    return ReadCount(count, list.options) && Fill(list, count);
  }

  template <class Container>
  bool Field(Count<Container> count) {
    earlyCounts_.push_back({&count.container, 0});
    return ReadCount(earlyCounts_.back().count, count.options);
  }

  template <class Container, class Keys>
  bool Field(Items<Container, Keys> items) {
    return Fill(items.list, CountOf(&items.list.container));
  }

  template <class... Columns>
  bool Field(Rows<Columns...> rows) {
    const int count = CountOf(&std::get<0>(rows.columns));
    const auto readRows = [&](Columns&... columns) {
      (columns.clear(), ...);
      const auto readRow = [&](typename Columns::value_type... cells) {
        if (!(*this)(cells...)) return false;
        (columns.push_back(std::move(cells)), ...);
        return true;
      };
      for (int row = 0; row < count; ++row) {
        if (!readRow(typename Columns::value_type{}...)) return false;
      }
      return true;
    };
    return std::apply(readRows, rows.columns);
  }

  template <class T>
  bool Field(Partial<T> partial) {
    bool ended = false;
    for (auto& element : partial.array) {
      auto whole = element;
      ended = ended || !Field(whole);
      if (!ended) {
        element = std::move(whole);
      } else if (partial.zeroesRest) {
        element = {};
      }
    }
    return true;
  }

  template <class Container, class Keys>
  bool Fill(List<Container, Keys> list, int count) {
    const bool keeps =
        (list.options & kAppends) || (count == 0 && (list.options & kKeepsOnZeroCount));
    if (!keeps) list.container.clear();
    for (int index = 0; index < count; ++index) {
      if (package_.GetUnreadSize() == 0) return list.options & kMayEndEarly;
      if (!Entry(list.container, list.keys, index)) {
        return (list.options & kMayEndEarly) && !(list.options & kEntriesWhole);
      }
    }
    return true;
  }

  template <Sequence Container>
  bool Entry(Container& sequence, OwnKeys, int) {
    typename Container::value_type element{};
    if (!Field(element)) return false;
    sequence.push_back(std::move(element));
    return true;
  }

  template <Map Container, class Keys>
  bool Entry(Container& map, Keys keys, int index) {
    typename Container::key_type key{};
    typename Container::mapped_type value{};
    if constexpr (std::same_as<Keys, OwnKeys>) {
      if (!Field(key)) return false;
    }
    if (!Field(value)) return false;
    if constexpr (std::same_as<Keys, NumberedKeys>) {
      key = index;
    } else if constexpr (!std::same_as<Keys, OwnKeys>) {
      key = std::invoke(keys, value);
    }
    // Not assigned over the old entry, since some records' assignments leave members out.
    map.erase(key);
    map.emplace(std::move(key), std::move(value));
    return true;
  }

  std::vector<EarlyCount> earlyCounts_;
};

/// Writes `object` as a `T`; false without a packager.
template <class T>
bool write(const T& object, Packager* package) {
  // One list serves both directions, so it cannot be const.
  return package && Writer(*package).Fields(const_cast<T&>(object));
}

template <class T>
bool read(T& object, Packager* package) {
  return package && Reader(*package).Fields(object);
}

}  // namespace zek::wire
