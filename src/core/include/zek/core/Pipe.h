#pragma once

#include "zek/core/Mutex.h"
#include "zek/core/SharedPtr.h"
#include "zek/core/Stream.h"

namespace zek {

/// An input and an output joined into one stream. A side that is null fails every call.
class ZEKCORE_API Pipe : public IO {
 public:
  static Handle<Pipe> createInstance(Input* input, Output* output);

  int available() const override;
  int peek(void* buffer, int size) const override;
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;

 protected:
  Pipe(Input* input, Output* output) : input_(input), output_(output) {}

 private:
  Handle<Input> input_;
  Handle<Output> output_;
};

/// A pipe that holds a side's lock during each call on that side, so that threads can share it.
class ZEKCORE_API MutexPipe : public IO {
 public:
  static Handle<MutexPipe> createInstance(Input* input, const SharedPtr<Mutex>& inputLock,
                                          Output* output, const SharedPtr<Mutex>& outputLock);

  int available() const override;
  int peek(void* buffer, int size) const override;
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;

 protected:
  MutexPipe(Input* input, const SharedPtr<Mutex>& inputLock, Output* output,
            const SharedPtr<Mutex>& outputLock);

 private:
  Handle<Pipe> pipe_;
  SharedPtr<Mutex> inputLock_;
  SharedPtr<Mutex> outputLock_;
};

/// A pipe of text lines between threads. A reader never sees half a line.
class ZEKCORE_API AppPipe : public virtual Unknown {
 public:
  static Handle<AppPipe> createInstance(Input* input, const SharedPtr<Mutex>& inputLock,
                                        Output* output, const SharedPtr<Mutex>& outputLock);

  /// False when no line is waiting. A broken line is logged and gives false, as with `write`.
  bool read(WideString& line);
  bool write(const WideString& line);

 protected:
  AppPipe(Input* input, const SharedPtr<Mutex>& inputLock, Output* output,
          const SharedPtr<Mutex>& outputLock);

 private:
  Handle<Pipe> pipe_;
  SharedPtr<Mutex> inputLock_;
  SharedPtr<Mutex> outputLock_;
};

}  // namespace zek
