#pragma once

#include "zek/core/Stream.h"

namespace zek {

/// A byte stream with a size and one position for reading and writing: a file of any kind.
/// One that is not usable gives -1 for everything. One thread at a time may use it.
class ZEKCORE_API Archive : public IO {
 public:
  virtual int getArchiveSize() const = 0;
  virtual int getPosition() const = 0;

  /// Gives the new position.
  virtual int setPosition(int position) = 0;
};

}  // namespace zek
