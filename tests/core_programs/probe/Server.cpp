#include <csignal>
#include <iostream>

#include "Probe.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "zek/core/Log.h"
#include "zek/core/ServiceSystem.h"

namespace probe {
namespace {

struct WarningPrinter final : zek::LogListener {
  const wchar_t* getName() override { return L"Warnings"; }
  void warning(const wchar_t* text) override { std::cout << platform::toUtf8(text) << std::endl; }
  void setparam(const wchar_t*) override {}
  void error(const wchar_t*) override {}
  void message(const wchar_t*) override {}
  void debug(const wchar_t*) override {}
  void whistle(const wchar_t*) override {}
};

struct Server : zek::ServiceSystem {
  void onTick(unsigned int) override {
    std::raise(SIGTERM);
    sleep(zek::Semaphore::kForever);
  }
  void exit() override { zek::Log::warning(L"Exit"); }
};

}  // namespace

int terminateServer(const Arguments&) {
  WarningPrinter printer;
  zek::Log::addListener(&printer);
  zek::Log::start();

  const zek::Handle<Server> server = new Server;
  Server::_hSystem = server;
  Server::_launch_flag = 1;
  platform::handleSignals(&Server::signal, &Server::signalText);
  server->load();
  server->start();

  zek::Log::stop();
  zek::Log::removeListener(&printer);
  return 0;
}

}  // namespace probe
