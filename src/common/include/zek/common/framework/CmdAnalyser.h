#pragma once

#include <cstdint>
#include <vector>

#include "zek/common/framework/Wire.h"

namespace zek::wire {

/// An analyser has a slot for each id below this.
inline constexpr int kCommandIdCount = 0x4019;

}  // namespace zek::wire

/// Routes packages that came without a command socket to the handler installed for their id.
/// It has no lock: install handlers on the thread that analyses, or before it starts.
class ZEKCOMMON_API CCmdAnalyser {
 public:
  using UserWord = platform::UserWord;

  /// A command's `_Process` function.
  using Handler = bool (*)(CCmdPackager* package, zek::wire::Callback callback, UserWord user1,
                           UserWord user2);
  using PackageHandler = void (*)(CCmdPackager* package, UserWord user1, UserWord user2);

  CCmdAnalyser();

  /// `defaultHandler` gets the packages that have no handler, and `errorHandler` those that their
  /// handler refused. Where one is null, such a package is logged.
  CCmdAnalyser(PackageHandler defaultHandler, PackageHandler errorHandler);

  /// Replaces the id's handler. An id without a slot is ignored.
  void Install(std::uint16_t id, Handler handler, zek::wire::Callback callback);

  /// Both always give 0. The second takes a package in its compact form.
  int Analyse(CCmdPackager& package, UserWord user1, UserWord user2) const;
  int Analyse(const void* data, int size, UserWord user1, UserWord user2) const;

 private:
  struct Slot {
    Handler handler = nullptr;
    zek::wire::Callback callback = nullptr;
  };

  std::vector<Slot> slots_;
  PackageHandler defaultHandler_;
  PackageHandler errorHandler_;
};
