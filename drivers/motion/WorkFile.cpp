#include "WorkFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/File.h"
#include "platform/Text.h"

namespace motion {
namespace {

constexpr int kPermissions = platform::kReadable | platform::kWritable;
/// What a Windows path buffer holds, less its terminator; the folder is made only that far.
constexpr std::size_t kFolderUnits = 259;
/// The same for the file's name in the ANSI code page.
constexpr std::size_t kFileBytes = 511;

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

/// The units of the character that begins at `place`.
std::size_t CharacterAt(std::wstring_view text, std::size_t place) {
  return IsHighSurrogate(text[place]) && place + 1 < text.size() ? 2 : 1;
}

/// The longest start of the text that has at most `units` units, cut between characters.
std::wstring_view CutToUnits(std::wstring_view text, std::size_t units) {
  std::size_t end = 0;
  while (end < text.size() && end + CharacterAt(text, end) <= units) end += CharacterAt(text, end);
  return text.substr(0, end);
}

/// The longest start of the text whose ANSI form has at most `bytes` bytes, cut between characters.
std::wstring_view CutToAnsiBytes(std::wstring_view text, std::size_t bytes) {
  std::size_t end = 0;
  for (std::size_t used = 0; end < text.size();) {
    const std::size_t units = CharacterAt(text, end);
    used += platform::toCodePage(0, text.substr(end, units)).size();
    if (used > bytes) break;
    end += units;
  }
  return text.substr(0, end);
}

/// The folder as the system writes it, with a separator at the end.
std::string Printable(const std::filesystem::path& folder) {
  const std::u8string text = (folder / "").u8string();
  return {text.begin(), text.end()};
}

std::optional<std::wstring> MakeWorkFolder() {
  auto profile = platform::getEnvironment("USERPROFILE");
  if (!profile) profile = platform::getEnvironment("HOME");
  if (!profile || profile->empty()) return std::nullopt;

  const std::wstring folder =
      platform::fromUtf8(*profile) + L"\\Downloads\\逍遥安卓下载\\NolviaMotionDriver\\";
  std::printf("UserWindowsDir = %s \n", Printable(platform::toPath(folder)).c_str());
  std::error_code ignored;
  create_directories(platform::toPath(CutToUnits(folder, kFolderUnits)), ignored);
  return folder;
}

// TinyXML's own way of opening a file would send its name through the ANSI code page.

bool Load(TiXmlDocument& document, const std::filesystem::path& path) {
  std::FILE* file = platform::openFile(path, platform::kReadOnly, kPermissions);
  if (!file) return false;
  const bool isLoaded = document.LoadFile(file);
  std::fclose(file);
  return isLoaded;
}

bool Save(const TiXmlDocument& document, const std::filesystem::path& path) {
  std::FILE* file = platform::openFile(
      path, platform::kWriteOnly | platform::kCreate | platform::kTruncate, kPermissions);
  if (!file) return false;
  const bool isSaved = document.SaveFile(file);
  return std::fclose(file) == 0 && isSaved;
}

void WriteWorkConfigXml(const std::filesystem::path& path, std::uint16_t port) {
  TiXmlDocument document;
  if (!Load(document, path) || !document.RootElement()) {
    document.Clear();
    document.InsertEndChild(TiXmlDeclaration("1.0", "utf-8", ""));
    document.InsertEndChild(TiXmlElement("Root"));
  }
  TiXmlElement* root = document.RootElement();
  TiXmlElement* mepsin = root->FirstChildElement("mepsin");
  if (!mepsin) mepsin = root->InsertEndChild(TiXmlElement("mepsin"))->ToElement();
  mepsin->Clear();
  mepsin->SetAttribute("port", port);
  if (Save(document, path)) std::printf("write files md5 and port finish \n");
}

}  // namespace

void PublishPort(std::uint16_t port) {
  const auto folder = MakeWorkFolder();
  if (!folder) return;
  const std::wstring file = *folder + L"NolviaWork.xml";
  WriteWorkConfigXml(platform::toPath(CutToAnsiBytes(file, kFileBytes)), port);
}

}  // namespace motion
