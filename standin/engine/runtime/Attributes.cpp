#include "Attributes.h"

#include <cmath>
#include <sstream>

#include "platform/Text.h"

namespace Corvane {

int ReadInt(const FXmlNode& node, const FString& attribute, int fallback) {
  FString text;
  return node.GetAttribute(attribute, text) ? appStrToInt(text) : fallback;
}

float ReadFloat(const FXmlNode& node, const FString& attribute) {
  return ReadVector(node, attribute).X;
}

FVector3 ReadVector(const FXmlNode& node, const FString& attribute) {
  std::istringstream text(platform::toUtf8(node.GetAttribute(attribute).View()));
  text.imbue(std::locale::classic());
  FVector3 vector;
  text >> vector.X >> vector.Y >> vector.Z;
  return vector;
}

FRotator FromDegrees(const FVector3& degrees) {
  const auto units = [](double angle) {
    return static_cast<std::int32_t>(std::llround(angle * kTurn / 360));
  };
  return {units(degrees.X), units(degrees.Y), units(degrees.Z)};
}

TArray<FXmlNode*> ChildrenNamed(const FXmlNode& node, const FString& name) {
  TArray<FXmlNode*> children = node.GetAllChilds();
  children.RemoveIf([&](const FXmlNode* child) { return child->GetName() != name; });
  return children;
}

}  // namespace Corvane
