#pragma once

#include <memory>

#include "platform/Environment.h"
#include "standin/HelperDesk.h"
#include "support/Folders.h"

namespace test {

/// A helper desk in a temporary folder, with the three web addresses set. They are settings of
/// the process, so they are put back afterwards.
class Desk {
 public:
  static constexpr const char* kEmulatorSite = "http://emulator.example/download";
  static constexpr const char* kMakerSite = "http://maker.example";

  explicit Desk(const std::string& updateHost = {})
      : emulatorSite_("ZEK_HELPER_EMULATOR_SITE", kEmulatorSite),
        makerSite_("ZEK_HELPER_MAKER_SITE", kMakerSite),
        updateHost_("ZEK_HELPER_UPDATE_HOST", updateHost),
        profile_("USERPROFILE", (folder_ / "profile").string()),
        desk(std::make_unique<standin::HelperDesk>(sourcePath("standin/data"), SCRIPTED_ADB,
                                                   folder_.path())) {}

  standin::HelperDesk* operator->() const { return desk.get(); }
  standin::HelperDesk& operator*() const { return *desk; }

 private:
  class Setting {
   public:
    Setting(std::string name, const std::string& value)
        : name_(std::move(name)), old_(platform::getEnvironment(name_)) {
      platform::setEnvironment(name_, value.empty() ? std::nullopt : std::optional(value));
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;
    ~Setting() { platform::setEnvironment(name_, old_); }

   private:
    std::string name_;
    std::optional<std::string> old_;
  };

  TempFolder folder_;
  Setting emulatorSite_, makerSite_, updateHost_, profile_;

 public:
  std::unique_ptr<standin::HelperDesk> desk;
};

}  // namespace test
