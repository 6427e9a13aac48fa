#include <cstdio>
#include <cstdlib>

#include "Commands.h"
#include "Settings.h"
#include "platform/Process.h"
#include "zek/common/framework/FrameworkServerSocket.h"
#include "zek/common/framework/MyServiceSystem.h"
#include "zek/common/framework/PlatformServices.h"
#include "zek/common/framework/ServerManagement.h"

namespace host {
namespace {

constexpr int kBacklog = 1024;
/// The type that this server gives itself among the platform's servers.
constexpr std::uint8_t kServerType = 0;

void carryBack(const CCmdServerHello& request, CCmdServerHelloReply& reply) {
  reply.m_Byte = request.m_Byte;
  reply.m_GUID = request.m_GUID;
  reply.m_Text1 = request.m_Text1;
  reply.m_Text2 = request.m_Text2;
  reply.m_Text3 = request.m_Text3;
  reply.m_Text4 = request.m_Text4;
  reply.m_Word = request.m_Word;
}

void carryBack(const CCmdServerEcho& request, CCmdServerEchoReply& reply) {
  reply.m_Data = request.m_Data;
}

void carryBack(const CCmdHeartEvent&, CCmdHeartReply&) {}

/// The callback for a `Request`: it answers with a `Reply` that holds the same fields.
template <class Request, class Reply>
void answer(CCommandSocket* socket, CCmdHead* request, platform::UserWord, platform::UserWord) {
  Reply reply;
  reply.SetAddress(request->GetTargetAddress(), request->GetFromAddress());
  reply.SetClientIndex(request->GetClientIndex());
  reply.SetClientAddress(request->GetClientAddress());
  reply.SetAccountName(request->GetAccountName());
  carryBack(*static_cast<Request*>(request), reply);
  reply.Send(socket);
}

class Client : public CFrameworkClientSocket {
 public:
  explicit Client(CCmdAnalyserSocket* analyser) : CFrameworkClientSocket(analyser) {}
};

class Server : public CFrameworkServerSocket {
 public:
  explicit Server(std::uint16_t port) : CFrameworkServerSocket(L"127.0.0.1", port) {
    addPermissionAddress({127, 0, 0, 0}, {255, 0, 0, 0});
    analyser_.Install(CCmdServerHello::kCommandId, CCmdServerHello::CCmdServerHello_ProcessSocket,
                      answer<CCmdServerHello, CCmdServerHelloReply>, 0, 0);
    analyser_.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                      answer<CCmdServerEcho, CCmdServerEchoReply>, 0, 0);
    analyser_.Install(CCmdHeartEvent::kCommandId, CCmdHeartEvent::CCmdHeartEvent_ProcessSocket,
                      answer<CCmdHeartEvent, CCmdHeartReply>, 0, 0);
  }

  /// The port that the system gave, when asked for port 0.
  int listeningPort() const {
    zek::SocketAddress address;
    int length = sizeof address;
    getsockname(getSocket(), &address, &length);
    return address.port();
  }

 private:
  void onAccept() override {
    const zek::Handle<host::Client> client = new host::Client(&analyser_);
    accept(client);
  }

  CCmdAnalyserSocket analyser_;
};

class ServerSystem : public CMyServiceSystem {
 public:
  /// Made apart from the handle that takes it: GCC's bounds check misreads the virtual base of an
  /// object that it sees allocated.
  [[gnu::noinline]] static ServerSystem* create(Server* server) { return new ServerSystem(server); }

  /// The port is told once the system runs, so that a signal after the line reaches a system
  /// that shuts down in order.
  bool init() override {
    if (!CMyServiceSystem::init() || !server_->start(this)) return false;
    std::printf("listening on port %d\n", server_->listeningPort());
    std::fflush(stdout);
    return true;
  }

  void exit() override {
    server_->close();
    CMyServiceSystem::exit();
  }

 private:
  explicit ServerSystem(Server* server) : CMyServiceSystem(kServerType), server_(server) {}

  zek::Handle<Server> server_;
};

}  // namespace

int serve(Arguments& arguments) {
  const auto port = static_cast<std::uint16_t>(arguments.takeNumber("--port", 0, 0, 65535));
  arguments.expectEnd();

  checkScramblerKey();
  const zek::Handle<Server> server = new Server(port);
  if (!server->listen(port, kBacklog)) {
    throw std::runtime_error("cannot listen on port " + std::to_string(port));
  }

  // The system logs through the console and file log plug-ins that it loads.
  zek::ServiceSystem::setSystemName(L"zekhost");
  const zek::Handle<ServerSystem> system = ServerSystem::create(server);
  {
    const zek::MutexGuard guard(zek::ServiceSystem::_mutex);
    zek::ServiceSystem::_hSystem = system;
  }
  system->load();
  // An interrupt or a termination request from now on shuts the system down.
  zek::ServiceSystem::_launch_flag = 1;
  platform::handleSignals(zek::ServiceSystem::signal);
  system->start();
  return EXIT_SUCCESS;
}

}  // namespace host
