#pragma once

#include <filesystem>

#include "corvane/Array.h"
#include "corvane/Window.h"

namespace Corvane {

/// The windows of the GUI files that one game has loaded.
class FDesktop final : public IDesktop {
 public:
  int Load(const FString& path) override;
  void ShowAll() override { root_.Show(1); }
  WWindow* Find(const FString& name, int recursive) const override {
    return root_.FindChildByName(name, recursive);
  }
  WWindow* GetFocus() const override { return focus_; }
  void SetFocus(WWindow* window) override;

  void Tick(float seconds) { root_.TickTree(seconds); }

 private:
  WWindow root_;
  WWindow* focus_ = nullptr;
  TArray<std::filesystem::path> files_;
};

}  // namespace Corvane
