#include "play/Game.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "corvane/Level.h"

namespace test {
namespace {

const std::filesystem::path& onChannel(const Setting& setting) {
  GRoot.SetNolviaChannel(setting.channel);
  GRoot.SetEnglish(1);
  return setting.data;
}

}  // namespace

EditedData::EditedData() {
  const std::filesystem::path source = sourcePath("standin/data");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    if (entry.is_regular_file())
      writeFile(folder_ / entry.path().lexically_relative(source), readFile(entry.path()));
  }
}

EditedData& EditedData::replace(const std::string& file, const std::string& pattern,
                                const std::string& with) {
  const std::string text = readFile(folder_ / file);
  const std::string edited = std::regex_replace(text, std::regex(pattern), with);
  EXPECT_NE(edited, text) << "no match for " << pattern;
  writeFile(folder_ / file, edited);
  return *this;
}

void EditedData::remove(const std::string& file) {
  EXPECT_TRUE(std::filesystem::remove(folder_ / file));
}

Game::Game(const Setting& setting)
    : ballpark(onChannel(setting), setting.seed),
      player(ballpark.engine, remotes, setting.mode, setting.players) {
  player.onlooker.onPitch = [this](const PitchReport& pitch) { pitches.push_back(pitch); };
  FStartGameModuleInfo info = Ballpark::select(setting.mode, setting.players);
  if (setting.prepare) setting.prepare(info);
  if (!ballpark.engine.StartGame(info)) throw std::runtime_error("the module did not start");
}

Game::~Game() {
  GRoot.SetNolviaChannel({});
}

void Game::run(float seconds) {
  for (int frame = 0; frame < seconds / FEngine::kFrameSeconds; ++frame) player.step();
}

float Game::runUntil(const std::function<bool()>& condition, float limit) {
  int frames = 0;
  for (; !condition(); ++frames) {
    if (frames * FEngine::kFrameSeconds > limit)
      throw std::runtime_error("the game never got there");
    player.step();
  }
  return frames * FEngine::kFrameSeconds;
}

void Game::runToPitch(int number) {
  runUntil([&] { return player.onlooker.pitch() && player.onlooker.pitch()->number == number; });
}

void Game::playToResults() {
  runUntil(Ballpark::showsResults);
}

void Game::press(int key, int remote) {
  player.press(remote, key);
  run(0.07f);
}

void Game::neverSwing() {
  swingAt([](const PitchReport&) { return std::nullopt; });
}

int Game::count(Verdict verdict, int round) const {
  return std::ranges::count_if(pitches, [=](const PitchReport& pitch) {
    return pitch.round == round && pitch.verdict == verdict;
  });
}

AActor& actor(const FString& name) {
  for (AActor* each : GRoot.GetWorld()->GetActiveLevel()->GetLevelActors()) {
    if (each->GetName() == name) return *each;
  }
  throw std::runtime_error("the level has no such actor");
}

bool isStreaming(const FString& ending) {
  return std::ranges::any_of(GRoot.GetSoundSystem()->Streams, [&](const auto& stream) {
    return stream.first.View().ends_with(ending.View());
  });
}

bool showsGuide() {
  return isVisible(L"WGuideBaseballPowerPanel") || isVisible(L"WGuideBaseballAccuratePanel") ||
         isVisible(L"WGuideBaseballSeriesPanel");
}

}  // namespace test
