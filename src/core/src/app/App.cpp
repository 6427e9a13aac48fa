#include "zek/core/App.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "AppRegistry.h"
#include "zek/core/CommandLine.h"
#include "zek/core/Exception.h"
#include "zek/core/MemoryStream.h"

namespace zek {

AppBox::AppBox(const WideString& appName, const WideString& parameters)
    : appName_(appName), parameters_(parameters) {}

Handle<AppBox> AppBox::createInstance(const WideString& appName, const WideString& parameters) {
  return new AppBox(appName, parameters);
}

void AppBox::addPipe(AppPipe* pipe) {
  const std::lock_guard guard(pendingMutex_);
  if (pipe) pendingAdditions_.insert(pipe);
}

void AppBox::removePipe(AppPipe* pipe) {
  const std::lock_guard guard(pendingMutex_);
  pendingRemovals_.insert(pipe);
}

void AppBox::updatePipes() {
  std::unique_lock lock(pendingMutex_);
  const Pipes additions = std::exchange(pendingAdditions_, {});
  const Pipes removals = std::exchange(pendingRemovals_, {});
  lock.unlock();

  for (const Handle<AppPipe>& pipe : additions) {
    pipes_.insert(pipe);
    pipe->write(L"$HELLO");
  }
  for (const Handle<AppPipe>& pipe : removals) {
    if (pipes_.erase(pipe) > 0) pipe->write(L"$BYE");
  }
}

void AppBox::onTick(unsigned int elapsedMs) {
  updatePipes();
  for (const Handle<AppPipe>& pipe : pipes_) {
    for (WideString line; pipe->read(line);) {
      if (!dosamething(pipe, line.getBuffer())) pipe->write(L"$NOTHING");
    }
  }
  System::onTick(elapsedMs);
}

void AppBox::exit() {
  unregisterApp(*this);
  updatePipes();
  for (const Handle<AppPipe>& pipe : std::exchange(pipes_, {})) pipe->write(L"$BYE");
  System::exit();
}

bool AppBox::dosamething(AppPipe* pipe, const wchar_t* line) {
  constexpr std::wstring_view kCommand = L"$COMMAND ";
  if (!std::wstring_view(line).starts_with(kCommand)) return false;

  wchar_t** argv = nullptr;
  int argc = 0;
  parseArguments(line + kCommand.size(), argv, argc);
  const std::unique_ptr<wchar_t*, void (*)(void*)> block(argv, std::free);
  if (!block) return false;

  pipe->write(L"$BEGIN " + WideString(argv[0]));
  try {
    const bool succeeded = docmd(pipe, argv, argc);
    pipe->write(succeeded ? L"$END OK" : L"$END FAILED");
    return succeeded;
  } catch (const Exception& exception) {
    exception.report();
    pipe->write(L"$END FAILED");
    return true;
  }
}

bool AppBox::docmd(AppPipe*, wchar_t**, int) {
  return false;
}

App::App(Thread* thread, AppBox* box) : thread_(thread), box_(box) {
  const Handle<MemoryStream> requests = MemoryStream::createInstance();
  const Handle<MemoryStream> answers = MemoryStream::createInstance();
  const SharedPtr<Mutex> requestsLock = new Mutex;
  const SharedPtr<Mutex> answersLock = new Mutex;
  boxPipe_ = AppPipe::createInstance(requests, requestsLock, answers, answersLock);
  clientPipe_ = AppPipe::createInstance(answers, answersLock, requests, requestsLock);
  if (box_) box_->addPipe(boxPipe_);
}

App::~App() {
  if (box_) box_->removePipe(boxPipe_);
}

Handle<App> App::createInstance(Thread* thread, AppBox* box) {
  return new App(thread, box);
}

}  // namespace zek
