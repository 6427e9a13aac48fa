#include "zek/common/framework/ZEKUtility.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

#include "platform/File.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "zek/common/framework/Sha1.h"
#include "zek/core/Buffer.h"
#include "zek/core/CommandLine.h"
#include "zek/core/Log.h"
#include "zek/core/MD5.h"

wchar_t CZEKUtility::work_path[kWorkPathSize] = {};
wchar_t CZEKUtility::tempPath[kTempPathSize] = {};
wchar_t CZEKUtility::tempFileName[kTempPathSize] = {};
std::FILE* CZEKUtility::tempFile = nullptr;
int CZEKUtility::initTempFile = 0;

namespace {

constexpr int kProbeAttempts = 100;
/// The longest temporary folder that is taken from a caller.
constexpr std::size_t kMaxTempPath = 275;
constexpr wchar_t kSeparator = std::filesystem::path::preferred_separator;
constexpr int kFileExists = 17;

/// Copies at most `size - 1` characters, and no more than `limit`, and ends the copy.
template <std::size_t size>
void copyText(wchar_t (&target)[size], std::wstring_view text, std::size_t limit = size - 1) {
  const std::size_t count = std::min({text.size(), size - 1, limit});
  text.copy(target, count);
  target[count] = 0;
}

/// The work folder's "tmp".
void setDefaultTempPath() {
  copyText(CZEKUtility::tempPath, std::wstring(CZEKUtility::GetWorkPath()) + kSeparator + L"tmp");
}

/// Makes the folder current, and logs a failure.
bool enterFolder(const wchar_t* path) {
  std::error_code error;
  std::filesystem::current_path(platform::toPath(path), error);
  if (!error) return true;
  zek::Log::error(L"不能设置当前目录[%s]", path);
  zek::Log::whistle(false);
  return false;
}

/// Makes a new empty file in the temporary folder, as the system names temporary files.
bool makeProbeFile() {
  std::uint32_t number = std::random_device()();
  for (int attempt = 0; attempt < kProbeAttempts; ++attempt, ++number) {
    const std::wstring name =
        CZEKUtility::tempPath + (kSeparator + platform::format(L"%X.TMP", number & 0xFFFF));
    CZEKUtility::tempFile = platform::openFile(
        platform::toPath(name),
        platform::kWriteOnly | platform::kCreate | platform::kExclusive | platform::kTruncate,
        platform::kReadable | platform::kWritable);
    if (CZEKUtility::tempFile) {
      copyText(CZEKUtility::tempFileName, name);
      return true;
    }
    if (platform::fileError() != kFileExists) return false;
  }
  return false;
}

bool isAsciiSpace(wchar_t unit) {
  return unit == L' ' || (unit >= L'\t' && unit <= L'\r');
}

}  // namespace

void CZEKUtility::SetWorkPath(const wchar_t* path) {
  wchar_t folder[kWorkPathSize];
  copyText(folder, path ? std::wstring_view(path) : std::wstring_view());
  if (enterFolder(folder)) copyText(work_path, folder);
}

const wchar_t* CZEKUtility::GetWorkPath() {
  if (work_path[0] != 0) return work_path;
  const zek::WideString program = zek::getAppName();
  const std::wstring_view name(program.getBuffer(), program.getLength());
  const std::size_t separator = name.find_last_of(L"/\\");
  copyText(work_path, name.substr(0, separator == std::wstring_view::npos ? 0 : separator));
  enterFolder(work_path);
  return work_path;
}

const wchar_t* CZEKUtility::SetTempPath(const wchar_t* path) {
  bool triedDefault = path == nullptr;
  if (path)
    copyText(tempPath, path, kMaxTempPath);
  else
    setDefaultTempPath();
  while (true) {
    DeleteTempFile();
    std::error_code ignored;
    std::filesystem::create_directories(platform::toPath(tempPath), ignored);
    if (makeProbeFile()) {
      if (initTempFile == 0) {
        initTempFile = 1;
        std::atexit(DeleteTempFile);
      }
      return tempPath;
    }
    if (triedDefault) break;
    triedDefault = true;
    setDefaultTempPath();
  }
  std::error_code error;
  const std::filesystem::path system = std::filesystem::temp_directory_path(error);
  copyText(tempPath, error ? std::wstring() : platform::fromPath(system / ""));
  return tempPath;
}

const wchar_t* CZEKUtility::GetTempPathW() {
  return tempFile ? tempPath : SetTempPath(nullptr);
}

void CZEKUtility::DeleteTempFile() {
  if (tempFile) {
    std::fclose(tempFile);
    tempFile = nullptr;
    std::error_code error;
    if (!std::filesystem::remove(platform::toPath(tempFileName), error)) {
      std::filesystem::remove(platform::toPath(tempFileName), error);
    }
  }
  initTempFile = 0;
}

void CZEKUtility::parse_cmdline(const wchar_t* commandLine, wchar_t** argv, wchar_t* args,
                                int* argumentCount, int* characterCount) {
  zek::parseArguments(commandLine, argv, args, argumentCount, characterCount);
}

const wchar_t* CZEKUtility::SkipSpace(const wchar_t* text) {
  if (!text) return nullptr;
  while (isAsciiSpace(*text)) ++text;
  return text;
}

zek::WideString CZEKUtility::ParseParameterStr(const wchar_t* commandLine, const wchar_t* name,
                                               const wchar_t* defaultValue) {
  int argumentCount = 0, characterCount = 0;
  parse_cmdline(commandLine, nullptr, nullptr, &argumentCount, &characterCount);
  std::vector<wchar_t*> arguments;
  std::vector<wchar_t> characters;
  try {
    arguments.resize(argumentCount);
    characters.resize(characterCount);
  } catch (const std::bad_alloc&) {
    return defaultValue;
  }
  parse_cmdline(commandLine, arguments.data(), characters.data(), &argumentCount, &characterCount);
  const std::size_t nameLength = std::wcslen(name);
  for (const wchar_t* argument : arguments) {
    if (!argument) break;
    const wchar_t* text = SkipSpace(argument);
    if (*text != L'-' || std::wcsncmp(text + 1, name, nameLength) != 0) continue;
    text = SkipSpace(text + 1 + nameLength);
    if (*text == L'=') return text + 1;
  }
  return defaultValue;
}

int CZEKUtility::ParseParameterInt(const wchar_t* commandLine, const wchar_t* name,
                                   int defaultValue) {
  const zek::WideString value = ParseParameterStr(commandLine, name, L"");
  if (value.isEmpty()) return defaultValue;
  const wchar_t* text = SkipSpace(value.getBuffer());
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  unsigned int number = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) number = number * 10 + (*text - L'0');
  return static_cast<int>(negative ? 0u - number : number);
}

std::string CZEKUtility::GetMD5(std::string data) {
  zek::MD5Context context;
  zek::MD5Init(&context);
  zek::MD5Update(&context, data.data(), static_cast<unsigned int>(data.size()));
  unsigned char digest[zek::MD5Checksum::kSize];
  zek::MD5Final(digest, &context);
  std::string text;
  for (const unsigned char byte : digest) text += platform::format("%02x", byte);
  return text;
}

std::string CZEKUtility::GetHMACSHA1(std::string key, std::string text) {
  const zek::digest::Sha1Digest digest = zek::digest::hmacSha1(key, text);
  const zek::WideString encoded =
      zek::base64_encode(digest.data(), static_cast<int>(digest.size()));
  return platform::toUtf8(std::wstring_view(encoded.getBuffer(), encoded.getLength()));
}
