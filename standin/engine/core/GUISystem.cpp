#include "corvane/GUISystem.h"

namespace Corvane {
namespace {

FGUISystem theSystem;

}  // namespace

FGUISystem* appGetGUISystem() {
  return &theSystem;
}

}  // namespace Corvane
