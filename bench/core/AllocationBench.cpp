#include "support/Allocations.h"
#include "support/Ratio.h"
#include "zek/core/MemoryStream.h"

namespace {

void copyString() {
  static const zek::WideString text = L"A text that is too long for any small-string buffer";
  const zek::WideString copy = text;
  zek::WideString assigned;
  assigned = copy;
}

void useShortStream() {
  char bytes[300] = {};
  const auto stream = zek::MemoryStream::createInstance();
  stream->write(bytes, sizeof bytes);
  stream->read(bytes, sizeof bytes);
}

const bench::Ratio stringCopy("String: allocations / copy", bench::atMost(0),
                              [] { return bench::allocationsPerCall(copyString); });

const bench::Ratio shortStream("MemoryStream: allocations, its own included / stream of 300 bytes",
                               bench::atMost(2),
                               [] { return bench::allocationsPerCall(useShortStream); });

}  // namespace
