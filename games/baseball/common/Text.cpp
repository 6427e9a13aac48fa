#include "common/Text.h"

#include "corvane/GUISystem.h"
#include "corvane/Root.h"

namespace Corvane {

FString LocalText(const FString& key) {
  // The language files spell the section this way.
  return appGetGUISystem()->GetStringResource(key, L"BasebaseGUI");
}

FString DataFile(const FString& name) {
  return GRoot.GetFileManager()->GetDataRootDir() + L"Baseball\\" + name;
}

}  // namespace Corvane
