#include "WorkFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <optional>

#include "platform/Environment.h"
#include "platform/File.h"
#include "platform/Text.h"

namespace motion {
namespace {

constexpr int kPermissions = platform::kReadable | platform::kWritable;

std::optional<std::filesystem::path> MakeWorkFolder() {
  auto profile = platform::getEnvironment("USERPROFILE");
  if (!profile) profile = platform::getEnvironment("HOME");
  if (!profile || profile->empty()) return std::nullopt;

  const std::string folder = *profile + "\\Downloads\\逍遥安卓下载\\NolviaMotionDriver\\";
  std::printf("UserWindowsDir = %s \n", folder.c_str());
  const std::filesystem::path path = platform::toPath(platform::fromUtf8(folder));
  std::error_code ignored;
  create_directories(path, ignored);
  return path;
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
  if (const auto folder = MakeWorkFolder()) WriteWorkConfigXml(*folder / "NolviaWork.xml", port);
}

}  // namespace motion
