#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <span>
#include <thread>
#include <vector>

#include "support/Ratio.h"
#include "zek/common/framework/NetSession.h"
#include "zek/common/framework/ServerManagement.h"

namespace {

/// A sample of the time of one call of `work`: the mean of the middle 80 % of a hundred calls. A
/// round trip waits on two threads that each sleep between their passes, so its times gather
/// around two or three values as the threads' passes happen to meet; the median of a few dozen
/// jumped between those from sample to sample, where a mean moves only with the share of each.
/// The slowest and the fastest tenth are left out, so that a call in which the system held a thread
/// up weighs nothing.
bench::Sample middleMeanSeconds(std::function<void()> work) {
  return [work = std::move(work)] {
    constexpr std::size_t kCalls = 101;
    constexpr std::size_t kLeftOut = kCalls / 10;
    bench::Series times(kCalls);
    for (double& time : times) {
      const auto start = std::chrono::steady_clock::now();
      work();
      time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::ranges::sort(times);
    const auto middle = std::span(times).subspan(kLeftOut, kCalls - 2 * kLeftOut);
    return std::accumulate(middle.begin(), middle.end(), 0.0) / static_cast<double>(middle.size());
  };
}

/// Two modules with a session between them, in an application that never sleeps.
class Application : public zek::System {
 public:
  explicit Application(const wchar_t* kind)
      : near_(CNetSession::createInstance(zek::createNetModule(kind, 0), &analyser_)),
        far_(CNetSession::createInstance(zek::createNetModule(kind, 0), &analyser_)) {
    analyser_.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_Process, onEcho);
    far_->getNetModule()->getEventDispenser().addEventHandler(this, &Application::onStart);
    far_->getNetModule()->getEventDispenser().addEventHandler(this, &Application::onAccept);
    load();
    beginRun();
    near_->getNetModule()->start(this);
    far_->getNetModule()->start(this);
    while (!near_->isConnected() || !far_->isConnected()) tick();
  }

  using System::endRun;

  void roundTrip() {
    CCmdServerEcho echo;
    for (CNetSession* sender : {near_.get(), far_.get()}) {
      sender->sendNetCommand(&echo);
      for (arrived_ = false; !arrived_;) tick();
    }
  }

 private:
  static void onEcho(CCmdHead*, platform::UserWord, platform::UserWord) { arrived_ = true; }
  void onStart(const zek::Evt_NetStart* event) { near_->connect({L"127.0.0.1", event->port}, {}); }
  void onAccept(const zek::Evt_NetAccept*) { far_->accept(); }

  static inline bool arrived_ = false;
  CCmdAnalyser analyser_;
  zek::Handle<CNetSession> near_;
  zek::Handle<CNetSession> far_;
};

/// Both sides run on the one thread that ticks the application. It is kept on one processor for
/// the set once the modules' threads have started, so that they are free of it. Left free itself,
/// it woke from its sleeps on whichever processor the system chose, and a turn that ends on another
/// processor than it began on is set aside: under Wine that set aside 40 to 70 % of a row's turns.
bench::Sides sleepsPerRoundTrip(const wchar_t* kind) {
  const zek::Handle<Application> application = new Application(kind);
  auto pinned = std::make_shared<bench::PinnedWhile>(0);
  const auto ended = bench::atEnd([application, pinned] { application->endRun(); });
  return {middleMeanSeconds([application, ended] { application->roundTrip(); }),
          middleMeanSeconds([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); })};
}

const bench::Ratio tcp(
    "TCP module: a command's round trip between two sessions of one application, mean of the "
    "middle 80 % of 101 / the same of a 1 ms sleep",
    bench::atMost(5), [] { return sleepsPerRoundTrip(L"tcp"); });

const bench::Ratio udp(
    "UDP module: a command's round trip between two sessions of one application, mean of the "
    "middle 80 % of 101 / the same of a 1 ms sleep",
    bench::atMost(5), [] { return sleepsPerRoundTrip(L"udp"); });

const bench::Ratio xtcp(
    "Xtcp module: a command's round trip between two sessions of one application, mean of the "
    "middle 80 % of 101 / the same of a 1 ms sleep",
    bench::atMost(5), [] { return sleepsPerRoundTrip(L"xtcp"); });

}  // namespace
