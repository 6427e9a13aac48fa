#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/DebugLibrary.h"
#include "zek/core/Api.h"

namespace zek {

/// The return addresses of a thread, innermost first. It counts its references: the factories give
/// it the first, and `destroy` takes one away.
class ZEKCORE_API CallStack {
 public:
  /// Receives a call stack line by line.
  class ZEKCORE_API Callback {
   public:
    virtual void report(const char* text) = 0;

   protected:
    ~Callback() = default;
  };

  /// The calling thread's stack, from the caller on.
  static CallStack* getCallStack();

  /// The same from frame pointers alone, so it ends at code that was compiled without them.
  static CallStack* getCallStack_fast();

  void addRef();
  void destroy();
  std::int32_t getReferenceCount() const { return references_; }

  /// Reports a heading, and then each frame's function and source line as far as they are known.
  void dump(Callback& callback);

 private:
  CallStack() = default;
  ~CallStack() = default;

  std::atomic<std::int32_t> references_ = 1;
  std::vector<std::uintptr_t> addresses_;
};

/// Writes a call stack to the debugger's output.
class ZEKCORE_API DumpCallStack_VS final : public CallStack::Callback {
 public:
  void report(const char* text) override;
};

/// Writes a call stack to standard output.
class ZEKCORE_API DumpCallStack_Console final : public CallStack::Callback {
 public:
  void report(const char* text) override;
};

/// Writes a call stack to the log, at debug level.
class ZEKCORE_API DumpCallStack_Log final : public CallStack::Callback {
 public:
  void report(const char* text) override;
};

/// The process's debug help library, for one thread at a time.
class ZEKCORE_API DebugHelper {
 public:
  /// Loads the library on first use, and says on standard output what is missing.
  static const DebugHelper& getDebugHelper();

  const platform::DebugLibrary& library() const { return library_; }

 private:
  DebugHelper();
  ~DebugHelper() = default;

  platform::DebugLibrary library_;
};

}  // namespace zek
