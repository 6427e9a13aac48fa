#include "LogListeners.h"

#include <algorithm>

namespace zek {
namespace {

using Operation = void (LogListener::*)(const wchar_t*);

/// By level.
constexpr Operation kOperations[] = {&LogListener::setparam, &LogListener::message,
                                     &LogListener::warning,  &LogListener::error,
                                     &LogListener::debug,    &LogListener::whistle};

/// The log has nowhere to report a failing listener, and must not let it stop the others.
template <class Call>
void ignoringFailure(Call call) {
  try {
    call();
  } catch (...) {
  }
}

}  // namespace

bool LogListeners::has(const LogListener* listener) const {
  return std::ranges::find(listeners_, listener) != listeners_.end();
}

void LogListeners::add(LogListener* listener) {
  const std::lock_guard guard(mutex_);
  if (listener && !has(listener)) listeners_.push_back(listener);
}

void LogListeners::remove(LogListener* listener) {
  const std::lock_guard guard(mutex_);
  std::erase(listeners_, listener);
}

LogListener* LogListeners::find(std::wstring_view name) {
  const std::lock_guard guard(mutex_);
  for (LogListener* listener : listeners_) {
    const wchar_t* itsName = listener->getName();
    if (itsName && name == itsName) return listener;
  }
  return nullptr;
}

void LogListeners::deliver(const LogLine& line) {
  const std::lock_guard guard(mutex_);
  if (line.level == LogLevel::kSetParam) {
    return ignoringFailure([&] { deliverParameter(line.text); });
  }
  const Operation operation = kOperations[static_cast<int>(line.level)];
  // A listener may remove itself or another from within its call.
  for (LogListener* listener : std::vector(listeners_)) {
    if (has(listener)) ignoringFailure([&] { (listener->*operation)(line.text.c_str()); });
  }
}

void LogListeners::deliverParameter(const std::wstring& text) {
  const std::size_t at = text.find(L'@');
  if (at == std::wstring::npos) return;
  if (LogListener* listener = find(text.substr(0, at))) listener->setparam(text.c_str() + at + 1);
}

}  // namespace zek
