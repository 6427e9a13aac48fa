#pragma once

#include "corvane/Math.h"
#include "corvane/Xml.h"

/// Numbers in the engine's data files. Several in one attribute have blanks between them, and one
/// that is left out is 0.
namespace Corvane {

int ReadInt(const FXmlNode& node, const FString& attribute, int fallback = 0);
float ReadFloat(const FXmlNode& node, const FString& attribute);
FVector3 ReadVector(const FXmlNode& node, const FString& attribute);

/// Files give pitch, yaw and roll in degrees.
FRotator FromDegrees(const FVector3& degrees);

/// The children of `node` that have that name.
TArray<FXmlNode*> ChildrenNamed(const FXmlNode& node, const FString& name);

}  // namespace Corvane
