#include "gui/Desktop.h"

#include <utility>

#include "Attributes.h"
#include "corvane/Log.h"
#include "platform/Text.h"

namespace Corvane {
namespace {

FVector2 ReadPoint(const FXmlNode& node, const FString& attribute) {
  const FVector3 point = ReadVector(node, attribute);
  return {point.X, point.Y};
}

/// Gives `parent` a window for each child of `element`, and so on downwards; lists all in `made`.
void AddWindows(WWindow& parent, const FXmlNode& element, const FString& path,
                TArray<WWindow*>& made) {
  for (const FXmlNode* node : element.GetAllChilds()) {
    const FClass* windowClass = FClass::Find(node->GetName());
    if (!windowClass || !windowClass->IsChildOf(&WWindow::StaticClass)) {
      appLog(L"No window class %s, in %s", node->GetName(), path);
      continue;
    }
    WWindow* window =
        parent.AddChild(std::unique_ptr<WWindow>(static_cast<WWindow*>(windowClass->Creator())));
    window->SetName(node->GetAttribute(L"name"));
    window->SetWindowID(ReadInt(*node, L"id"));
    window->SetText(node->GetAttribute(L"text"));
    window->SetPosition(ReadPoint(*node, L"position"));
    window->SetSize(ReadPoint(*node, L"size"));
    window->Show(ReadInt(*node, L"shown", 1));
    made.Add(window);
    AddWindows(*window, *node, path, made);
  }
}

}  // namespace

int FDesktop::Load(const FString& path) {
  const auto normalPath = platform::toPath(path.View()).lexically_normal();
  if (files_.Contains(normalPath)) return 1;
  FXmlFile file;
  if (!file.Load(path)) return 0;
  files_.Add(normalPath);
  TArray<WWindow*> made;
  AddWindows(root_, *file.RootNode(), path, made);
  for (WWindow* window : made) window->OnLoaded();
  return 1;
}

void FDesktop::SetFocus(WWindow* window) {
  if (window == focus_) return;
  if (WWindow* previous = std::exchange(focus_, window)) previous->Notify(GA_FocusLost);
  if (window && window == focus_) window->Notify(GA_FocusGained);
}

}  // namespace Corvane
