#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// The Windows service control manager. Linux has none: there it never opens.
namespace platform::service {

enum State : std::uint32_t { kStopped = 1, kStartPending, kStopPending, kRunning };

/// Null texts mean no display name, and the local system account.
struct Settings {
  const wchar_t* name;
  const wchar_t* displayName;
  const wchar_t* programPath;
  const wchar_t* account;
  const wchar_t* password;
  bool startsAutomatically;
};

/// An installed service.
class Service {
 public:
  virtual ~Service() = default;

  virtual std::optional<State> state() const = 0;
  virtual std::optional<std::wstring> programPath() const = 0;
  virtual bool remove() = 0;
};

/// The list of installed services.
class Manager {
 public:
  enum Access { kLook, kChange };
  enum Refusal { kUnavailable, kDenied, kDeniedToOrdinaryUser };

  /// Null on failure, and `refusal` then tells why.
  static std::unique_ptr<Manager> open(Access access, Refusal& refusal);

  virtual ~Manager() = default;

  /// Null when there is no such service, or none that this access reaches.
  virtual std::unique_ptr<Service> find(const wchar_t* name) = 0;
  virtual bool create(const Settings& settings) = 0;
};

}  // namespace platform::service
