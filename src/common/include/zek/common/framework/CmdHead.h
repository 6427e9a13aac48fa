#pragma once

#include <cstdint>
#include <cstdio>

#include "zek/common/framework/Wire.h"

/// The base of every command. A command is a plain value that belongs to one thread at a time.
class ZEKCOMMON_API CCmdHead {
 public:
  explicit CCmdHead(std::uint16_t commandId) : id_(commandId) {}
  CCmdHead(const CCmdHead&) = default;
  CCmdHead& operator=(const CCmdHead&) = default;
  virtual ~CCmdHead();

  /// The head has no client: these keep nothing and give empty values.
  virtual void SetClientAddress(const zek::Uuid& address);
  virtual void SetAccountName(const zek::WideString& name);
  virtual zek::Uuid GetClientAddress() const;
  virtual zek::WideString GetAccountName();

  /// A package that failed to be written must not be sent.
  virtual bool Write(CCmdPackager* package) const;

  /// False for a package with another id or head version, and at the first field that fails; a
  /// payload that ends right before the client index still reads, and leaves the index as it was.
  virtual bool Read(CCmdPackager* package);

  /// Prints the fields of the few commands that offer it, with their texts as UTF-8.
  virtual void OutDebug(std::FILE* file) const;

  std::uint16_t GetID() const { return id_; }
  std::uint16_t GetClientIndex() { return clientIndex_; }
  void SetClientIndex(std::uint16_t index) { clientIndex_ = index; }

  /// The addresses travel in the package's header.
  const zek::Uuid& GetFromAddress() const { return from_; }
  const zek::Uuid& GetTargetAddress() const { return target_; }
  void GetAddress(zek::Uuid& from, zek::Uuid& target) const;
  void SetFromAddress(const zek::Uuid& from) { from_ = from; }
  void SetTargetAddress(const zek::Uuid& target) { target_ = target; }
  void SetAddress(const zek::Uuid& from, const zek::Uuid& target);

  /// False without a socket.
  bool Send(CCommandSocket* socket) const;

  /// The head as the start of a derived command's list. Commands travel only in command packages.
  template <class Transfer>
  bool TransferFields(Transfer& transfer) {
    auto* package = static_cast<CCmdPackager*>(&transfer.GetPackage());
    return Transfer::kReads ? CCmdHead::Read(package) : CCmdHead::Write(package);
  }

 private:
  /// Peers speak this version of the head and no other. It lies first, where hosts expect it.
  std::uint16_t headVersion_ = 2;
  std::uint16_t id_;
  std::uint16_t clientIndex_ = 0;
  zek::Uuid from_;
  zek::Uuid target_;
};
