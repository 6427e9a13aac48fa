// The file log: once told its folder with "path=FOLDER", it appends the lines to "log.txt" there,
// making the folder when it is missing. Lines before that are not kept.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "standin/LogPlugin.h"

namespace {

constexpr std::wstring_view kPathKey = L"path=";
constexpr const char* kFileName = "log.txt";

class FileLog final : public standin::LogPlugin {
  const wchar_t* getName() override { return L"FileLog"; }

  void setparam(const wchar_t* text) override {
    const std::wstring_view parameter = text;
    if (!parameter.starts_with(kPathKey)) return;
    const std::filesystem::path folder = platform::toPath(parameter.substr(kPathKey.size()));
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    file_ = std::ofstream(folder / kFileName, std::ios::app | std::ios::binary);
  }

  void write(const std::string& line) override {
    if (file_.is_open()) file_ << line << '\n' << std::flush;
  }

  std::ofstream file_;
};

FileLog theLog;

}  // namespace
