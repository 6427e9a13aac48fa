#include "zek/core/Exception.h"

#include <utility>

#include "platform/Text.h"
#include "zek/core/CallStack.h"
#include "zek/core/Log.h"

namespace zek {

Exception::Exception(const wchar_t* file, int line, const wchar_t* function, int code,
                     const wchar_t* description)
    : file_(file), line_(line), function_(function), code_(code), description_(description) {}

Exception::Exception(const wchar_t* description, std::source_location place)
    : Exception(platform::fromUtf8(place.file_name()).c_str(), static_cast<int>(place.line()),
                platform::fromUtf8(place.function_name()).c_str(), -1, description) {}

Exception::Exception(const Exception& other)
    : file_(other.file_),
      line_(other.line_),
      function_(other.function_),
      code_(other.code_),
      description_(other.description_) {
  setCallStack(other.callStack_);
}

Exception::Exception(Exception&& other) noexcept
    : file_(std::move(other.file_)),
      line_(other.line_),
      function_(std::move(other.function_)),
      code_(other.code_),
      description_(std::move(other.description_)),
      callStack_(std::exchange(other.callStack_, nullptr)) {}

Exception& Exception::operator=(const Exception& other) {
  if (this == &other) return *this;
  file_ = other.file_;
  line_ = other.line_;
  function_ = other.function_;
  code_ = other.code_;
  description_ = other.description_;
  setCallStack(other.callStack_);
  return *this;
}

Exception& Exception::operator=(Exception&& other) noexcept {
  if (this == &other) return *this;
  file_ = std::move(other.file_);
  line_ = other.line_;
  function_ = std::move(other.function_);
  code_ = other.code_;
  description_ = std::move(other.description_);
  setCallStack(nullptr);
  callStack_ = std::exchange(other.callStack_, nullptr);
  return *this;
}

Exception::~Exception() {
  setCallStack(nullptr);
}

void Exception::setCallStack(CallStack* stack) {
  // The new one first, in case it is the one held.
  if (stack) stack->addRef();
  if (callStack_) callStack_->destroy();
  callStack_ = stack;
}

void Exception::report() const {
  Log::error(L"%s", description_.getBuffer());
  if (!callStack_) return;
  DumpCallStack_Log log;
  callStack_->dump(log);
}

}  // namespace zek
