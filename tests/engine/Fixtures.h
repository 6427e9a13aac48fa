#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "corvane/Engine.h"
#include "corvane/Level.h"
#include "corvane/Log.h"
#include "platform/Text.h"
#include "support/Folders.h"

namespace Corvane {

using Lines = std::vector<std::string>;

inline std::string narrow(const FString& text) {
  return platform::toUtf8(text.View());
}

/// Collects the engine's log.
class LogLines {
 public:
  /// The lines since the last call.
  Lines take() { return std::exchange(lines_, {}); }

 private:
  Lines lines_;
  FConnection logged_ = appGetLog()->Logged.Connect(
      [this](const FString&, const FString& text) { lines_.push_back(narrow(text)); });
};

/// A folder for files that the engine reads.
class EngineFolder : public test::TempFolder {
 public:
  FString pathOf(const char* name) const { return platform::fromPath(*this / name); }

  FString write(const char* name, std::string_view content) const {
    test::writeFile(*this / name, content);
    return pathOf(name);
  }
};

/// An engine on the shipped data, without a game.
class EngineTest : public testing::Test {
 protected:
  static FString dataPath(const FString& relative) {
    return GRoot.GetFileManager()->GetDataRootDir() + relative;
  }
  static FLevel& level() { return *GRoot.GetWorld()->GetActiveLevel(); }

  template <class T>
  static T& spawn() {
    auto* actor = static_cast<T*>(level().GetObjectCache()->Add(std::make_unique<T>()));
    level().AddActor(actor);
    return *actor;
  }

  /// Runs in steps that are exact in binary.
  void run(float seconds) {
    constexpr float kStep = 1.0f / 128;
    for (float passed = kStep; passed <= seconds; passed += kStep) engine.Tick(kStep);
  }

  EngineFolder folder;
  LogLines log;
  FEngine engine{test::sourcePath("standin/data"), folder.path()};
};

inline void PrintTo(const FVector3& v, std::ostream* out) {
  *out << '(' << v.X << ", " << v.Y << ", " << v.Z << ')';
}

MATCHER_P2(IsNear, expected, tolerance, "") {
  return (arg - expected).Size() <= tolerance;
}

}  // namespace Corvane
