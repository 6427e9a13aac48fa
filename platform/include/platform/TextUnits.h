#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Where `wchar_t` takes 32 bits, texts are narrowed and widened a vector at a time.
#if defined(__SSE2__) && __SIZEOF_WCHAR_T__ == 4 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define PLATFORM_UNITS_IN_BLOCKS 1
#include <emmintrin.h>
#endif

/// A wide text's units to and from units of 16 bits, low byte first, as a command carries them.
/// Where `wchar_t` is wider, each unit keeps its low 16 bits.
namespace platform {

namespace unit {

[[gnu::always_inline]] inline std::uint16_t load(const std::uint8_t* bytes) {
  std::uint16_t unit;
  std::memcpy(&unit, bytes, sizeof unit);
  if constexpr (std::endian::native == std::endian::big) unit = std::rotl(unit, 8);
  return unit;
}

[[gnu::always_inline]] inline void store(std::uint8_t* bytes, std::uint16_t unit) {
  if constexpr (std::endian::native == std::endian::big) unit = std::rotl(unit, 8);
  std::memcpy(bytes, &unit, sizeof unit);
}

/// Where `wchar_t` is wider, the units are narrowed or widened by loops told that their two sides
/// never overlap, which spares each text a check before its loop. Where it is not, a loop is a
/// plain copy, which the compiler would then make a call to the C library, slower for texts this
/// short.
constexpr bool kWide = sizeof(wchar_t) > sizeof(std::uint16_t);

template <class Units, class Bytes>
[[gnu::always_inline]] inline void narrow(Units units, std::size_t count, Bytes bytes) {
  for (std::size_t i = 0; i < count; ++i)
    store(bytes + 2 * i, static_cast<std::uint16_t>(units[i]));
}

template <class Bytes, class Units>
[[gnu::always_inline]] inline bool widen(Bytes bytes, std::size_t count, Units units) {
  // Searched whole, since a loop that may stop early is slow.
  std::uint16_t nuls = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t unit = load(bytes + 2 * i);
    units[i] = unit;
    nuls |= unit == 0;
  }
  return nuls != 0;
}

#ifdef PLATFORM_UNITS_IN_BLOCKS
/// Eight units at a time, the last eight overlapping those before them where the count is no
/// multiple of eight, so that no unit is left to a loop of its own: a loop that the compiler makes
/// of any count spends on its set-up and its tail about what a short text's units cost. At least
/// eight units.
constexpr std::size_t kBlock = 8;

[[gnu::always_inline]] inline void narrowBlocks(const wchar_t* units, std::size_t count,
                                                std::uint8_t* bytes) {
  const auto block = [units, bytes](std::size_t at) {
    // Each unit's low 16 bits, made signed so that packing keeps them as they are.
    const auto low = [](__m128i wide) { return _mm_srai_epi32(_mm_slli_epi32(wide, 16), 16); };
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 2 * at),
                     _mm_packs_epi32(low(first), low(second)));
  };
  for (std::size_t at = 0; at + kBlock < count; at += kBlock) block(at);
  block(count - kBlock);
}

[[gnu::always_inline]] inline bool widenBlocks(const std::uint8_t* bytes, std::size_t count,
                                               wchar_t* units) {
  const __m128i zero = _mm_setzero_si128();
  __m128i nuls = zero;
  const auto block = [bytes, units, zero, &nuls](std::size_t at) {
    const __m128i narrow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi16(narrow, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at + 4), _mm_unpackhi_epi16(narrow, zero));
    nuls = _mm_or_si128(nuls, _mm_cmpeq_epi16(narrow, zero));
  };
  for (std::size_t at = 0; at + kBlock < count; at += kBlock) block(at);
  block(count - kBlock);
  return _mm_movemask_epi8(nuls) != 0;
}
#endif

}  // namespace unit

/// Gives `bytes` the first `count` of `units`; the two never overlap. Always inlined, as the
/// texts of a small command are so short that a call would cost about as much as their units.
[[gnu::always_inline]] inline void narrowUnits(const wchar_t* units, std::size_t count,
                                               std::uint8_t* bytes) {
  if constexpr (unit::kWide) {
#ifdef PLATFORM_UNITS_IN_BLOCKS
    if (count >= unit::kBlock) return unit::narrowBlocks(units, count, bytes);
#endif
    unit::narrow<const wchar_t* __restrict, std::uint8_t* __restrict>(units, count, bytes);
  } else {
    unit::narrow(units, count, bytes);
  }
}

/// Gives `units` the first `count` units of `bytes`, the two never overlapping, and says whether
/// a NUL was among them.
[[gnu::always_inline]] inline bool widenUnits(const std::uint8_t* bytes, std::size_t count,
                                              wchar_t* units) {
  if constexpr (unit::kWide) {
#ifdef PLATFORM_UNITS_IN_BLOCKS
    if (count >= unit::kBlock) return unit::widenBlocks(bytes, count, units);
#endif
    return unit::widen<const std::uint8_t* __restrict, wchar_t* __restrict>(bytes, count, units);
  } else {
    return unit::widen(bytes, count, units);
  }
}

}  // namespace platform
