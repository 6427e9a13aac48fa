#include "standin/HelperDesk.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "corvane/Clock.h"
#include "corvane/Log.h"
#include "corvane/Window.h"
#include "inputhub/InputManager.h"
#include "zek/core/Time.h"

namespace standin {
namespace {

using namespace Corvane;

constexpr std::pair<const wchar_t*, const char*> kPages[] = {
    {L"entrance", "entrance"},
    {L"workprocess", "work"},
    {L"playing", "playing"},
    {L"playingNoDevice", "no receiver"},
    {L"playingNoGame", "no app"},
    {L"moreIntroduce", "more"},
    {L"NoDeviceError", "no receiver notice"},
    {L"UpdateNotify", "update notice"}};
constexpr std::pair<const wchar_t*, const char*> kRows[] = {{L"IsInstallEmu", "emulator installed"},
                                                            {L"IsRunningEmu", "emulator running"},
                                                            {L"IsInstallGame", "app installed"}};
constexpr auto kLongestCommand = std::chrono::minutes(1);

std::filesystem::path Prepared(const std::filesystem::path& work,
                               const std::filesystem::path& source) {
  auto data = work / "data root";
  std::filesystem::create_directories(data);
  for (const char* folder : {"NolviaHelper", "Common", "Baseball", "Engine"}) {
    std::filesystem::copy(source / folder, data / folder, std::filesystem::copy_options::recursive);
  }
  return data;
}

WWindow* Find(const std::wstring& name) {
  return appGetGUISystem()->FindWindowByName(FString(name));
}

unsigned int EngineMilliseconds() {
  return static_cast<unsigned int>(appGetTimeTick());
}

}  // namespace

HelperDesk::HelperDesk(const std::filesystem::path& dataSource,
                       const std::filesystem::path& adbProgram, const std::filesystem::path& work)
    : dataFolder_(Prepared(work, dataSource)),
      adbFolder_(dataFolder_ / "NolviaHelper" / "adb"),
      userFolder_(work / "user"),
      engine(dataFolder_, userFolder_) {
  std::filesystem::create_directories(adbFolder_);
  std::filesystem::copy_file(adbProgram, adbFolder_ / ("adb" + adbProgram.extension().string()));
  zek::setTimeTickSource(EngineMilliseconds);
  logging_ = appGetLog()->Logged.Connect([this](const FString& category, const FString& line) {
    const std::lock_guard hold(lock_);
    log_.push_back(std::wstring((category.IsEmpty() ? line : category + L": " + line).View()));
  });
  posting_ = GRoot.GetInputDeviceManager()->Posted.Connect([this](const FEvent& event) {
    const std::lock_guard hold(lock_);
    if (const auto* named = event.As<FGameEvent>()) hostEvents_.emplace_back(named->Name.View());
  });
  GInputManager.InitInputManager();
  engine.InputTick = [](float seconds) { GInputManager.TickInputManager(seconds); };
}

HelperDesk::~HelperDesk() {
  // A hanging adb ends first, so that the helper reaps it as it ends.
  releaseAdb();
  engine.EndGame();
  GInputManager.ExitInputManager();
  zek::setTimeTickSource(nullptr);
}

bool HelperDesk::start() {
  if (!engine.StartGame({L"nolviahelper", L"NolviaHelper", L"", L"Helper.map"})) return false;
  const auto deadline = std::chrono::steady_clock::now() + kLongestCommand;
  while (countLog(L"send adb cmd") == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void HelperDesk::writeScript(const std::string& script) const {
  std::ofstream(adbFolder_ / "script.txt", std::ios::binary) << script;
}

std::vector<std::string> HelperDesk::adbCalls() const {
  std::ifstream file(adbFolder_ / "calls.txt");
  std::vector<std::string> calls;
  for (std::string line; std::getline(file, line);) calls.push_back(line);
  return calls;
}

void HelperDesk::releaseAdb() const {
  std::ofstream(adbFolder_ / "release") << "\n";
}

bool HelperDesk::settle() const {
  const auto deadline = std::chrono::steady_clock::now() + kLongestCommand;
  const auto ended = [this] {
    return countLog(L"Create Adb Process finish") + countLog(L"Create Adb Process Error") +
           countLog(L"Create Pipes Error");
  };
  while (ended() < countLog(L"send adb cmd")) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool HelperDesk::frames(float seconds) {
  for (float passed = 0; passed < seconds; passed += FEngine::kFrameSeconds) {
    if (!settle()) return false;
    engine.Tick();
  }
  return true;
}

void HelperDesk::framesAnyway(float seconds) {
  for (float passed = 0; passed < seconds; passed += FEngine::kFrameSeconds) engine.Tick();
}

bool HelperDesk::press(const std::wstring& name, const std::wstring& row) {
  WWindow* window = nullptr;
  if (!row.empty()) {
    WWindow* found = Find(row);
    window = found ? found->FindChildByName(FString(name)) : nullptr;
  } else if (WWindow* found = Find(name); found && found->IsVisible()) {
    window = found;
  } else {
    // Pages share the names of their buttons; the notices lie over the others.
    for (const wchar_t* pageName : {L"NoDeviceError", L"UpdateNotify", L"workprocess", L"playing",
                                    L"moreIntroduce", L"entrance"}) {
      const WWindow* page = Find(pageName);
      WWindow* button = page && page->IsVisible() ? page->FindChildByName(FString(name)) : nullptr;
      if (button && button->IsVisible()) {
        window = button;
        break;
      }
    }
  }
  return window && window->Click();
}

int HelperDesk::rowStatus(const std::wstring& row) const {
  const WWindow* found = Find(row);
  const WWindow* action = found ? found->FindChildByName(L"action") : nullptr;
  const auto visible = [action](const wchar_t* name) {
    const WWindow* window = action->FindChildByName(name);
    return window && window->IsShown();
  };
  if (!action || !action->IsShown()) return 0;
  if (visible(L"status_yes")) return 3;
  if (visible(L"status_no")) return -1;
  if (visible(L"doing")) return 2;
  return visible(L"checking") ? 1 : 0;
}

bool HelperDesk::shows(const std::wstring& page) const {
  const WWindow* found = Find(page);
  return found && found->IsVisible();
}

std::string HelperDesk::describe() const {
  static const char* const kStatuses[] = {"missing", "-", "checking", "in progress", "done"};
  std::ostringstream text;
  for (const auto& [name, words] : kPages) {
    if (!shows(name)) continue;
    text << (text.tellp() > 0 ? "; " : "") << words;
    if (std::wstring_view(name) != L"workprocess") continue;
    for (const auto& [row, rowWords] : kRows)
      text << ", " << rowWords << ": " << kStatuses[rowStatus(row) + 1];
  }
  return text.str();
}

std::vector<std::wstring> HelperDesk::log() const {
  const std::lock_guard hold(lock_);
  return log_;
}

std::vector<std::wstring> HelperDesk::hostEvents() const {
  const std::lock_guard hold(lock_);
  return hostEvents_;
}

int HelperDesk::countLog(const std::wstring& start) const {
  const std::lock_guard hold(lock_);
  int count = 0;
  for (const std::wstring& line : log_) count += line.starts_with(start);
  return count;
}

}  // namespace standin
