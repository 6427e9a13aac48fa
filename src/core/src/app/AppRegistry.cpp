#include "AppRegistry.h"

#include <map>

#include "src/process/Notice.h"

namespace zek {
namespace {

struct Registry {
  Mutex mutex;
  std::map<WideString, AppCreator> creators;
  std::map<WideString, Handle<App>> running;
};

/// Never destroyed, since applications may outlive the static objects.
Registry& registry() {
  static Registry& instance = *new Registry;
  return instance;
}

AppCreator findCreator(const wchar_t* kind) {
  const MutexGuard guard(registry().mutex);
  const auto entry = registry().creators.find(kind);
  return entry != registry().creators.end() ? entry->second : nullptr;
}

void registerApp(Thread* thread, AppBox* box) {
  const MutexGuard guard(registry().mutex);
  // A box that has already ended would never take itself off the list.
  const System::EState state = box->getState();
  if (state == System::kStopped || state == System::kNotLoaded) return;
  registry().running[box->getAppName()] = App::createInstance(thread, box);
}

}  // namespace

void unregisterApp(const AppBox& box) {
  const MutexGuard guard(registry().mutex);
  const auto entry = registry().running.find(box.getAppName());
  // A newer application of the same name stays listed when an older one ends.
  if (entry != registry().running.end() && entry->second->getAppBox() == &box) {
    registry().running.erase(entry);
  }
}

bool setUpApp(const wchar_t* kind, AppCreator creator) {
  if (!creator) return false;
  const MutexGuard guard(registry().mutex);
  if (registry().creators.emplace(kind, creator).first->second == creator) return true;
  printNotice(L"\nApp: (%s) has been setup!", kind);
  return false;
}

void tearDownApp(const wchar_t* kind) {
  const MutexGuard guard(registry().mutex);
  registry().creators.erase(kind);
}

Handle<App> startApp(const wchar_t* kind, const wchar_t* appName, const wchar_t* parameters) {
  const AppCreator creator = findCreator(kind);
  if (!creator) return nullptr;
  const Handle<AppBox> box = creator(appName, parameters);
  const Handle<Thread> thread = Thread::createInstance();
  if (!thread->start(box)) return nullptr;

  Handle<App> app = App::createInstance(thread, box);
  registerApp(thread, box);
  return app;
}

Handle<App> getApp(const wchar_t* appName) {
  const MutexGuard guard(registry().mutex);
  const auto entry = registry().running.find(appName);
  if (entry == registry().running.end()) return nullptr;
  return App::createInstance(entry->second->getThread(), entry->second->getAppBox());
}

void exitApp(App* app) {
  if (app && app->getThread()) app->getThread()->shutdown();
}

}  // namespace zek
