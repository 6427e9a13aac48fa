#include "zek/core/Pipe.h"

#include "zek/core/Exception.h"

namespace zek {
namespace {

/// A side that is never used may come without a lock.
SharedPtr<Mutex> orOwnLock(const SharedPtr<Mutex>& lock) {
  return lock ? lock : new Mutex;
}

}  // namespace

Handle<Pipe> Pipe::createInstance(Input* input, Output* output) {
  return new Pipe(input, output);
}

int Pipe::available() const {
  return input_ ? input_->available() : -1;
}

int Pipe::peek(void* buffer, int size) const {
  return input_ ? input_->peek(buffer, size) : -1;
}

int Pipe::read(void* buffer, int size) {
  return input_ ? input_->read(buffer, size) : -1;
}

int Pipe::write(const void* buffer, int size) {
  return output_ ? output_->write(buffer, size) : -1;
}

MutexPipe::MutexPipe(Input* input, const SharedPtr<Mutex>& inputLock, Output* output,
                     const SharedPtr<Mutex>& outputLock)
    : pipe_(Pipe::createInstance(input, output)),
      inputLock_(orOwnLock(inputLock)),
      outputLock_(orOwnLock(outputLock)) {}

Handle<MutexPipe> MutexPipe::createInstance(Input* input, const SharedPtr<Mutex>& inputLock,
                                            Output* output, const SharedPtr<Mutex>& outputLock) {
  return new MutexPipe(input, inputLock, output, outputLock);
}

int MutexPipe::available() const {
  const MutexGuard guard(*inputLock_);
  return pipe_->available();
}

int MutexPipe::peek(void* buffer, int size) const {
  const MutexGuard guard(*inputLock_);
  return pipe_->peek(buffer, size);
}

int MutexPipe::read(void* buffer, int size) {
  const MutexGuard guard(*inputLock_);
  return pipe_->read(buffer, size);
}

int MutexPipe::write(const void* buffer, int size) {
  const MutexGuard guard(*outputLock_);
  return pipe_->write(buffer, size);
}

AppPipe::AppPipe(Input* input, const SharedPtr<Mutex>& inputLock, Output* output,
                 const SharedPtr<Mutex>& outputLock)
    : pipe_(Pipe::createInstance(input, output)),
      inputLock_(orOwnLock(inputLock)),
      outputLock_(orOwnLock(outputLock)) {}

Handle<AppPipe> AppPipe::createInstance(Input* input, const SharedPtr<Mutex>& inputLock,
                                        Output* output, const SharedPtr<Mutex>& outputLock) {
  return new AppPipe(input, inputLock, output, outputLock);
}

bool AppPipe::read(WideString& line) {
  const MutexGuard guard(*inputLock_);
  if (pipe_->available() <= 0) return false;
  try {
    InputStream input(pipe_.get());
    input >> line;
    return true;
  } catch (const Exception& exception) {
    exception.report();
    return false;
  }
}

bool AppPipe::write(const WideString& line) {
  const MutexGuard guard(*outputLock_);
  try {
    OutputStream output(pipe_.get());
    output << line;
    return true;
  } catch (const Exception& exception) {
    exception.report();
    return false;
  }
}

}  // namespace zek
