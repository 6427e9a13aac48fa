// The frames that the controller app on a phone sends, as the phone plug-in reads them: the bytes
// whole, and the same bytes in pieces as they may arrive, must give the same samples.

#include <cstdlib>
#include <cstring>
#include <random>
#include <span>

#include "plugins/phone/PhoneFrameReader.h"

namespace {

using Corvane::PhoneFrameReader;
using Corvane::SampleQueue;

bool same(const DEVICEINPUT& one, const DEVICEINPUT& other) {
  return std::memcmp(&one, &other, sizeof one) == 0;
}

bool same(const SampleQueue& one, const SampleQueue& other) {
  if (!same(one.current, other.current) || one.waiting.Num() != other.waiting.Num()) return false;
  for (int i = 0; i < one.waiting.Num(); ++i) {
    if (!same(one.waiting[i], other.waiting[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  PhoneFrameReader whole, pieces;
  SampleQueue wholeSamples, pieceSamples;
  const bool began = whole.Read(bytes, wholeSamples);

  // Cut where a generator seeded by the input says, so that a run can be repeated.
  std::minstd_rand random(static_cast<std::uint32_t>(size) + 1);
  bool piecesBegan = false;
  for (std::size_t at = 0; at < size;) {
    const std::size_t count = std::min<std::size_t>(size - at, 1 + random() % 16);
    piecesBegan = pieces.Read(bytes.subspan(at, count), pieceSamples) || piecesBegan;
    at += count;
  }
  if (began != piecesBegan || !same(wholeSamples, pieceSamples)) std::abort();
  return 0;
}
