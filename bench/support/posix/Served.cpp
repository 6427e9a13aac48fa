#include "support/Served.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

extern char** environ;

namespace bench {
namespace {

/// Names the sample that a process started by `inProcessOfItsOwn` serves.
constexpr const char* kServeVariable = "ZEK_BENCH_SERVE";

std::map<std::string, std::function<Sample()>>& ownProcesses() {
  static std::map<std::string, std::function<Sample()>> all;
  return all;
}

struct Server {
  pid_t pid = -1;
  FILE* requests = nullptr;
  FILE* answers = nullptr;

  ~Server() {
    // Closing its requests ends the server.
    if (requests) std::fclose(requests);
    if (answers) std::fclose(answers);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
  }
};

double none() {
  return 0;
}

}  // namespace

Sample servedBy(const std::vector<std::string>& command,
                const std::vector<std::string>& variables) {
  // A server that has gone gives 0 rather than ending the program on its closed pipe.
  std::signal(SIGPIPE, SIG_IGN);
  // Made before the fork, so that the child only execs.
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> environment;
  for (const std::string& variable : variables)
    environment.push_back(const_cast<char*>(variable.c_str()));
  for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
  environment.push_back(nullptr);

  const auto server = std::make_shared<Server>();
  int toServer[2], fromServer[2];
  if (command.empty() || ::pipe2(toServer, O_CLOEXEC) != 0) return none;
  if (::pipe2(fromServer, O_CLOEXEC) != 0) {
    ::close(toServer[0]);
    ::close(toServer[1]);
    return none;
  }
  // The pipes close on exec, so that no other server keeps this one's requests open: each ends
  // when its requests do. The copies made below for the child's input and output stay open.
  server->pid = ::fork();
  if (server->pid == 0) {
    ::dup2(toServer[0], 0);
    ::dup2(fromServer[1], 1);
    for (const int end : {toServer[0], toServer[1], fromServer[0], fromServer[1]}) ::close(end);
    ::execvpe(arguments[0], arguments.data(), environment.data());
    std::_Exit(127);
  }
  ::close(toServer[0]);
  ::close(fromServer[1]);
  if (server->pid < 0) {
    ::close(toServer[1]);
    ::close(fromServer[0]);
    return none;
  }
  server->requests = ::fdopen(toServer[1], "w");
  server->answers = ::fdopen(fromServer[0], "r");
  return [server] {
    double value = 0;
    if (!server->requests || !server->answers) return value;
    if (std::fputs("\n", server->requests) < 0 || std::fflush(server->requests) != 0) return value;
    return std::fscanf(server->answers, "%lf", &value) == 1 ? value : 0;
  };
}

Sample inProcessOfItsOwn(const std::string& name) {
  return servedBy({"/proc/self/exe"}, {std::string(kServeVariable) + "=" + name});
}

OwnProcess::OwnProcess(std::string name, std::function<Sample()> make) {
  ownProcesses().emplace(std::move(name), std::move(make));
}

std::shared_ptr<void> onOneProcessor() {
  cpu_set_t had;
  if (::sched_getaffinity(0, sizeof had, &had) != 0 || CPU_COUNT(&had) == 0) return nullptr;
  int first = 0;
  while (!CPU_ISSET(first, &had)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ::sched_setaffinity(0, sizeof one, &one);
  return std::shared_ptr<void>(nullptr, [had](void*) { ::sched_setaffinity(0, sizeof had, &had); });
}

int serveIfAsked() {
  const char* name = std::getenv(kServeVariable);
  if (!name) return -1;
  const auto found = ownProcesses().find(name);
  if (found == ownProcesses().end()) {
    std::fprintf(stderr, "no sample is named '%s'\n", name);
    return 2;
  }
  // The requests and answers go through buffers of their own, so that the heap holds the side's
  // work alone: the C library's first read and first write would otherwise take their buffers from
  // the heap, the write's between the first two samples, and a request that large makes the heap
  // merge the small chunks that the side has freed.
  static char input[BUFSIZ], output[BUFSIZ];
  std::setvbuf(stdin, input, _IOFBF, sizeof input);
  std::setvbuf(stdout, output, _IOFBF, sizeof output);
  const Sample sample = found->second();
  for (int request; (request = std::getchar()) != EOF;) {
    if (request != '\n') continue;
    std::printf("%.17g\n", sample());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace bench
