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
  return std::ranges::find(*listeners_, listener) != listeners_->end();
}

template <class Change>
void LogListeners::change(Change change) {
  auto changed = std::make_shared<List>(*listeners_);
  change(*changed);
  listeners_ = std::move(changed);
}

void LogListeners::add(LogListener* listener) {
  const std::lock_guard guard(mutex_);
  if (listener && !has(listener)) change([&](List& list) { list.push_back(listener); });
}

void LogListeners::remove(LogListener* listener) {
  const std::lock_guard guard(mutex_);
  if (has(listener)) change([&](List& list) { std::erase(list, listener); });
}

LogListener* LogListeners::find(std::wstring_view name) {
  const std::lock_guard guard(mutex_);
  for (LogListener* listener : *listeners_) {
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
  const std::shared_ptr<const List> listeners = listeners_;
  for (LogListener* listener : *listeners) {
    // A listener may remove itself or another from within its call.
    if (listeners_ != listeners && !has(listener)) continue;
    ignoringFailure([&] { (listener->*operation)(line.text.c_str()); });
  }
}

void LogListeners::deliverParameter(const std::wstring& text) {
  const std::size_t at = text.find(L'@');
  if (at == std::wstring::npos) return;
  if (LogListener* listener = find(text.substr(0, at))) listener->setparam(text.c_str() + at + 1);
}

}  // namespace zek
