#pragma once

#include <mutex>
#include <set>

#include "zek/core/Pipe.h"
#include "zek/core/System.h"
#include "zek/core/Thread.h"

namespace zek {

/// An application inside the process: a system that greets each client's pipe with "$HELLO",
/// answers its lines, and leaves it with "$BYE". "$COMMAND name arguments" is answered
/// "$BEGIN name" and then "$END OK" or "$END FAILED"; a line that is not handled, "$NOTHING".
class ZEKCORE_API AppBox : public System {
 public:
  static Handle<AppBox> createInstance(const WideString& appName, const WideString& parameters);

  const WideString& getAppName() const { return appName_; }
  const WideString& getParameters() const { return parameters_; }

  /// For any thread; the change takes effect on the next tick.
  void addPipe(AppPipe* pipe);
  void removePipe(AppPipe* pipe);

  void exit() override;
  void onTick(unsigned int elapsedMs) override;

  /// Handles one line, or gives false.
  virtual bool dosamething(AppPipe* pipe, const wchar_t* line);

  /// Runs the command `argv[0]`, or gives false. An `Exception` is logged and fails the command.
  virtual bool docmd(AppPipe* pipe, wchar_t** argv, int argc);

 protected:
  AppBox(const WideString& appName, const WideString& parameters);

 private:
  using Pipes = std::set<Handle<AppPipe>>;

  void updatePipes();

  WideString appName_;
  WideString parameters_;
  Pipes pipes_;
  std::mutex pendingMutex_;
  Pipes pendingAdditions_;
  Pipes pendingRemovals_;
};

/// One client's connection to a running application, for any thread.
class ZEKCORE_API App : public virtual Unknown {
 public:
  static Handle<App> createInstance(Thread* thread, AppBox* box);

  Thread* getThread() const { return thread_; }
  AppBox* getAppBox() const { return box_; }

  /// The client's end.
  AppPipe* getPipe() const { return clientPipe_; }

 protected:
  App(Thread* thread, AppBox* box);
  ~App() override;

 private:
  Handle<Thread> thread_;
  Handle<AppBox> box_;
  Handle<AppPipe> boxPipe_;
  Handle<AppPipe> clientPipe_;
};

using AppCreator = Handle<AppBox> (*)(const wchar_t* appName, const wchar_t* parameters);

/// Registers a kind of application; false when another creator has that name.
ZEKCORE_API bool setUpApp(const wchar_t* kind, AppCreator creator);

/// Applications of that kind go on running.
ZEKCORE_API void tearDownApp(const wchar_t* kind);

/// Starts an application on a thread of its own, under the name that its box reports. Null when the
/// kind is unknown or the start fails.
ZEKCORE_API Handle<App> startApp(const wchar_t* kind, const wchar_t* appName,
                                 const wchar_t* parameters);

/// A new connection to the newest application of that name, or null.
ZEKCORE_API Handle<App> getApp(const wchar_t* appName);

/// Ends the application and waits for its thread.
ZEKCORE_API void exitApp(App* app);

}  // namespace zek
