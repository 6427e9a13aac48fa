#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "support/Ratio.h"
#include "zek/common/framework/NetSession.h"
#include "zek/common/framework/ServerManagement.h"

namespace {

double medianSeconds(const std::function<void()>& work) {
  std::vector<std::chrono::duration<double>> times(301);
  for (auto& time : times) {
    const auto start = std::chrono::steady_clock::now();
    work();
    time = std::chrono::steady_clock::now() - start;
  }
  std::ranges::sort(times);
  return times[times.size() / 2].count();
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

double sleepsPerRoundTrip(const wchar_t* kind) {
  const zek::Handle<Application> application = new Application(kind);
  const double roundTrip = medianSeconds([&] { application->roundTrip(); });
  application->endRun();
  return roundTrip /
         medianSeconds([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

const bench::Ratio tcp("TCP module: a command's median round trip / a 1 ms sleep", bench::atMost(5),
                       [] { return sleepsPerRoundTrip(L"tcp"); });

const bench::Ratio udp("UDP module: a command's median round trip / a 1 ms sleep", bench::atMost(5),
                       [] { return sleepsPerRoundTrip(L"udp"); });

const bench::Ratio xtcp("Xtcp module: a command's median round trip / a 1 ms sleep",
                        bench::atMost(5), [] { return sleepsPerRoundTrip(L"xtcp"); });

}  // namespace
