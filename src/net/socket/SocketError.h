#pragma once

#include "platform/Socket.h"
#include "zek/core/StringHelper.h"

namespace zek {

/// The calling thread's last socket failure, kept for a log line.
class SocketError {
 public:
  int code() const { return code_; }
  const wchar_t* text() const { return text_.getBuffer(); }

 private:
  int code_ = platform::net::lastError();
  WideString text_ = getErrorString(code_);
};

}  // namespace zek
