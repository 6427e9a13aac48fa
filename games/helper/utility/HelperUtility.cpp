#include "utility/HelperUtility.h"

#include "corvane/Ansi.h"
#include "corvane/Camera.h"
#include "corvane/DownLoadMgr.h"
#include "corvane/GUISystem.h"
#include "corvane/Level.h"
#include "corvane/Log.h"
#include "corvane/Root.h"
#include "corvane/Xml.h"
#include "inputhub/RemoteManager.h"
#include "pages/UIManager.h"
#include "platform/Desktop.h"
#include "platform/Text.h"
#include "utility/WebAddresses.h"

namespace Corvane {
namespace {

constexpr const wchar_t* kEmulatorTitle = L"逍遥模拟器";
constexpr const wchar_t* kInstallerTitle = L"XYAZ-Setup";
constexpr const wchar_t* kUninstallKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MEmu";
constexpr const wchar_t* kUninstallKey32 =
    L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MEmu";
constexpr int kShellSuccess = 32;
constexpr int kAnsiRoom = 1024;
constexpr EMepsinInputType kHelperInputType = static_cast<EMepsinInputType>(2);
// Far beyond any version of the helper, which has three short parts.
constexpr int kLongestVersion = 32;
constexpr int kMostVersionParts = 8;

void OpenPage(const FString& address) {
  platform::shellOpen(std::wstring(address.View()));
}

}  // namespace

bool GInstallerWindowSeen = false;

FHelperUtility::FHelperUtility(FUIManager* pages) : pages_(pages) {
  GInstallerWindowSeen = false;
  BindHelperCamera();
}

FHelperUtility::~FHelperUtility() {
  RestoreCamera();
}

void FHelperUtility::BindHelperCamera() {
  FWorld* world = GRoot.GetWorld();
  FViewport* viewport = GRoot.GetViewport();
  if (world && viewport) {
    for (AActor* actor : world->GetActiveLevel()->GetLevelActors()) {
      ACamera* camera = Cast<ACamera>(actor);
      if (!camera || camera->GetName() != L"camera01") continue;
      // Only the camera from before the helper's is given back: a second one of that name, or a
      // second call, would otherwise leave the viewport on the helper's own at shutdown.
      if (!cameraSaved_) SavedCamera = viewport->GetCamera();
      cameraSaved_ = true;
      viewport->BindCamera(camera);
    }
  }
  // Without an input manager there is no remote manager to tell.
  if (GFRemoteManager) GFRemoteManager->setMepsinInputType(kHelperInputType);
}

void FHelperUtility::RestoreCamera() {
  if (SavedCamera && GRoot.GetViewport()) GRoot.GetViewport()->BindCamera(SavedCamera);
}

int FHelperUtility::QueryEmulatorInstall() {
  GInstallerWindowSeen = platform::hasWindowTitled(kInstallerTitle);
  if (GInstallerWindowSeen) return -1;
  const auto folder =
      platform::readMachineText(IsWow64() ? kUninstallKey32 : kUninstallKey, L"InstallLocation");
  InstallLocation = folder ? FString(*folder) : FString();
  return InstallLocation.IsEmpty() ? -2 : 0;
}

bool FHelperUtility::IsWow64() {
  if (const std::optional<bool> answer = platform::isWow64()) {
    appLog(L"find IsWow64Process ,ret %d", *answer ? 1 : 0);
    return *answer;
  }
  appLog(L"not find IsWow64Process ,ret default 1");
  return true;
}

bool FHelperUtility::IsEmulatorRunning() {
  return platform::hasWindowOfTitle(kEmulatorTitle);
}

bool FHelperUtility::LaunchEmulator() {
  if (InstallLocation.IsEmpty()) return false;
  const FString program = InstallLocation + L"\\MEmu\\MEmu.exe";
  if (platform::shellOpen(std::wstring(program.View())) <= kShellSuccess) return false;
  RaiseBringEmulatorFront();
  return true;
}

void FHelperUtility::OpenEmulatorDownloadPage() {
  if (const auto site = WebAddressSetting(kEmulatorSiteSetting)) OpenPage(*site);
}

void FHelperUtility::OpenControllerPage() {
  if (const auto site = WebAddressSetting(kMakerSiteSetting))
    OpenPage(*site + L"/p3-files/dual-controller.htm");
}

void FHelperUtility::OpenUpdatePage() {
  // The address comes from a downloaded file, so it may name anything.
  if (!IsWebAddress(ApkUrl)) return appLog(L"The update address %s is no web address", ApkUrl);
  OpenPage(ApkUrl);
}

void FHelperUtility::RaiseShowTray(bool show) {
  RaiseHostEvent(show ? L"ShowTray-True" : L"ShowTray-False");
}

void FHelperUtility::RaiseBringEmulatorFront() {
  RaiseHostEvent(L"BringWindowFrontOfEmulator");
}

void FHelperUtility::RaiseHostEvent(const FString& name) {
  FGameEvent event;
  event.Type = 1;
  event.Name = name;
  GRoot.GetInputDeviceManager()->PostEvent(event);
}

bool FHelperUtility::HasReceiver() {
  return GFRemoteManager && GFRemoteManager->HasDongle(Ert_Win32_Mepsin);
}

FString FHelperUtility::UpdateConfigPath() {
  return GRoot.GetFileManager()->GetUserDataRootDir() + L"NolviaHelper\\update_config.xml";
}

void FHelperUtility::DownloadUpdateConfig() {
  const auto host = WebAddressSetting(kUpdateHostSetting);
  FDownLoadMgr* downloads = appCreateDownLoadMgr();
  if (!host || !downloads) return;
  char path[kAnsiRoom] = {};
  appUnicodeToAnsi(path, UpdateConfigPath().GetBuffer(), kAnsiRoom);
  const std::string url =
      platform::toUtf8((*host + L"/nolvia_files/nolvia_helper/update_config.xml").View());
  downloads->Download(url.c_str(), path, 0, "", "");
}

void FHelperUtility::ReadUpdateConfig() {
  const FString path = UpdateConfigPath();
  FXmlFile file;
  if (!file.Load(path) || !file.RootNode()) return appLog(L"ReadUpdateConfig error, %s", path);
  if (const FXmlNode* channel = file.RootNode()->FindFirstChild(L"VAZoreve")) {
    channel->GetAttribute(L"ApkVersion", ApkVersion);
    channel->GetAttribute(L"ApkUrl", ApkUrl);
  }
  appLog(L"ReadUpdateConfig Version=%s Url=%s", ApkVersion, ApkUrl);
}

void FHelperUtility::CheckVersion() {
  if (ApkVersion.IsEmpty() || ApkUrl.IsEmpty())
    return appLog(L"CheckVersion fail, Version=%s Url=%s", ApkVersion, ApkUrl);
  const FString local = appGetGUISystem()->GetStringResource(L"app_version_num", L"NolviaHelper");
  TArray<FString> ours, theirs;
  SplitText(local, L".", ours);
  // The file comes over plain http, so its version may be anything.
  if (ApkVersion.Len() <= kLongestVersion) SplitText(ApkVersion, L".", theirs);
  if (ApkVersion.Len() > kLongestVersion || theirs.Num() > kMostVersionParts) {
    return appGetLog()->Log(kLogWarning,
                            FString::Printf(L"The update version is ignored: it has more than %d "
                                            L"characters or %d parts",
                                            kLongestVersion, kMostVersionParts));
  }
  if (ours.Num() < 3 || ours.Num() != theirs.Num()) return;
  for (int i = 0; i < ours.Num(); ++i) {
    const int mine = appStrToInt(ours[i]), published = appStrToInt(theirs[i]);
    if (published > mine) {
      if (pages_) pages_->ShowUpdateNotify(true);
      return;
    }
    if (published < mine) return;
  }
}

void FHelperUtility::SplitText(const FString& text, const FString& separator,
                               TArray<FString>& parts) {
  if (separator.IsEmpty()) return;
  const wchar_t mark = separator[0];
  for (int start = 0; start < text.Len();) {
    int end = start;
    while (end < text.Len() && text[end] != mark) ++end;
    if (end > start) parts.Add(text.Mid(start, end - start));
    start = end + 1;
  }
}

}  // namespace Corvane
