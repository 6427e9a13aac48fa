#include "corvane/GUISystem.h"

#include "corvane/Xml.h"

namespace Corvane {
namespace {

FGUISystem theSystem;

}  // namespace

int FGUISystem::LoadGUI(const FString& path) {
  return desktop_ && desktop_->Load(path);
}

void FGUISystem::ShowGUI() {
  if (desktop_) desktop_->ShowAll();
}

WWindow* FGUISystem::FindWindowByName(const FString& name, int recursive) const {
  return desktop_ ? desktop_->Find(name, recursive) : nullptr;
}

WWindow* FGUISystem::GetFocus() const {
  return desktop_ ? desktop_->GetFocus() : nullptr;
}

int FGUISystem::SetFocus(WWindow* window) {
  if (desktop_) desktop_->SetFocus(window);
  return desktop_ != nullptr;
}

int FGUISystem::LoadStringResource(const FString& path) {
  FXmlFile file;
  if (!file.Load(path)) return 0;
  for (const FXmlNode* section : file.RootNode()->GetAllChilds()) {
    for (const FXmlNode* entry : section->GetAllChilds()) {
      strings_.Set({section->GetAttribute(L"name"), entry->GetAttribute(L"key")},
                   entry->GetAttribute(L"text"));
    }
  }
  return 1;
}

FString FGUISystem::GetStringResource(const FString& key, const FString& section) const {
  const FString* text = strings_.Find({section, key});
  return text ? *text : FString();
}

FGUISystem* appGetGUISystem() {
  return &theSystem;
}

}  // namespace Corvane
