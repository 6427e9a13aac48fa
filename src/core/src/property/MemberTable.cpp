#include "zek/core/MemberTable.h"

namespace zek {

Void& readMtbl(Void& stream, Void& object, const Mtbl* table) {
  for (; table->offset != Mtbl::kEnd; ++table) {
    table->read(stream, *toVoid(&fromVoid<char>(&object) + table->offset));
  }
  return stream;
}

Void& writeMtbl(Void& stream, const Void& object, const Mtbl* table) {
  for (; table->offset != Mtbl::kEnd; ++table) {
    table->write(stream, *toVoid(&fromVoid<char>(&object) + table->offset));
  }
  return stream;
}

}  // namespace zek
