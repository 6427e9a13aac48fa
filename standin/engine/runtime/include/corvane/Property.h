#pragma once

#include <memory>
#include <vector>

#include "corvane/Array.h"
#include "corvane/Math.h"
#include "corvane/Object.h"

namespace Corvane {

class AActor;

/// A line of an editor's property sheet. Its object name is its caption.
class CORVANE_API FProperty : public OObject {
 public:
  CORVANE_CLASS(FProperty)

  explicit FProperty(const FString& caption = {}, const FString& path = {});

  /// The member that the line is bound to.
  FString Path;
};

/// The names of an enumeration's values, which count from 0.
struct FEnumInfo {
  TArray<FString> Names;
};

/// A choice among the values of an enumeration.
class CORVANE_API FEnumProperty : public FProperty {
 public:
  CORVANE_CLASS(FEnumProperty)

  explicit FEnumProperty(const FString& caption = {}, FEnumInfo info = {},
                         const FString& path = {});

  FEnumInfo Info;
  int Value = 0;
};

/// A line that holds further lines.
class CORVANE_API FStructProperty : public FProperty {
 public:
  CORVANE_CLASS(FStructProperty)

  using FProperty::FProperty;

  template <class Property>
  Property* AddProperty(std::unique_ptr<Property> property) {
    return static_cast<Property*>(lines_.emplace_back(std::move(property)).get());
  }

  /// The first line at any depth with that caption or path, or null.
  FProperty* GetPropertyByName(const FString& name) const;

 private:
  std::vector<std::unique_ptr<FProperty>> lines_;
};

/// A heading with its lines.
class CORVANE_API FCategoryProperty : public FStructProperty {
 public:
  CORVANE_CLASS(FCategoryProperty)

  using FStructProperty::FStructProperty;
};

/// The sheet of an actor.
class CORVANE_API FActorProperty : public FStructProperty {
 public:
  CORVANE_CLASS(FActorProperty)

  explicit FActorProperty(const FString& caption = {}, const FString& description = {},
                          const FString& path = {});

  /// Copies from the actor to the sheet.
  void SetValue(const AActor* actor);
  /// Copies from the sheet to the actor.
  void GetValue(AActor* actor) const;

  FString Description;
  FString Tag;
  FVector3 Location;
  FRotator Rotation;
};

}  // namespace Corvane
