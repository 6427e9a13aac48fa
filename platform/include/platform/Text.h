#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Conversions between encodings. Wide text holds UTF-16 code units on every target, also where
/// `wchar_t` has 32 bits. Malformed input becomes U+FFFD.
namespace platform {

std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);

/// Whether the text holds no character above U+FFFF, as a literal can where `wchar_t` has 32 bits.
bool isUtf16(std::wstring_view text);

/// The text with every character above U+FFFF split into its surrogates.
std::wstring toUtf16(std::wstring_view text);

/// The path that `text` names; both kinds of slash separate folders.
std::filesystem::path toPath(std::wstring_view text);
std::wstring fromPath(const std::filesystem::path& path);

}  // namespace platform
