#pragma once

#include <set>

#include "corvane/EngineApi.h"
#include "corvane/Journal.h"
#include "corvane/Map.h"
#include "corvane/String.h"

namespace Corvane {

class AActor;

/// Sounds by event path. Nothing is heard; all is recorded.
class CORVANE_API FSoundSystem {
 public:
  void LoadBank(const FString& file, const FString& eventGroup) { Banks.Set(file, eventGroup); }

  /// Plays once, at an actor or everywhere.
  void PlayEvent(const FString& path, const AActor* /*at*/ = nullptr, int /*follow*/ = 0,
                 int /*overlap*/ = 0) {
    Played.Add(path);
  }

  void PlayStream(const FString& path, int loop) { Streams.Set(path, loop); }
  void StopStream(const FString& path) { Streams.Remove(path); }

  void PauseGroup(int group) { PausedGroups.insert(group); }
  void ResumeGroup(int group) { PausedGroups.erase(group); }

  void SetReverb(int preset, int /*fade*/) { Reverb = preset; }

  /// Event groups by file.
  TMap<FString, FString> Banks;
  TJournal<FString> Played;
  /// The loop flags of the streams that were started and not stopped.
  TMap<FString, int> Streams;
  std::set<int> PausedGroups;
  int Reverb = 0;
};

}  // namespace Corvane
