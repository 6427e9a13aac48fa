#pragma once

#include <cstdint>
#include <span>

#include "zek/common/framework/Packager.h"
#include "zek/core/Stream.h"

/// One package of the command protocol: a command id, two optional addresses and a payload.
/// It refuses buffers over 10 MiB, and writes but does not read texts over 1000 units.
class ZEKCOMMON_API CCmdPackager : public zek::wire::Packager {
 public:
  static constexpr int kMaxDataSize = 0x0FFFFFFF;

  CCmdPackager() : Packager(Kind::kCommand) {}

  void SetCmdID(std::uint16_t id) { id_ = id; }
  std::uint16_t GetCmdID() const { return id_; }

  /// A null address is left out on the wire.
  void SetFromAddress(const zek::Uuid& from) { from_ = from; }
  void SetTargetAddress(const zek::Uuid& target) { target_ = target; }
  void SetAddress(const zek::Uuid& from, const zek::Uuid& target);
  const zek::Uuid& GetFromAddress() const { return from_; }
  const zek::Uuid& GetTargetAddress() const { return target_; }
  void GetAddress(zek::Uuid& from, zek::Uuid& target) const;

  /// Empties the payload; the id and the addresses stay.
  void Clear() { Empty(); }

  /// Goes back to the start of the payload, to read it again.
  void Reset() { Rewind(); }

  /// The stream form, as TCP carries it. Failures are logged.
  bool Send(zek::OutputStream& stream) const;
  bool Receive(zek::InputStream& stream);

  /// The compact form, as UDP carries it. Both give the byte count, or 0 on failure.
  /// Without `out`, `Pack` only measures.
  int Pack(void* out, int size) const;
  int Unpack(const void* in, int size);

  using Packager::Read;
  using Packager::Write;
  bool Write(const zek::uuid_node_t& node) { return Write(&node, sizeof node); }
  bool Read(zek::uuid_node_t& node) { return Read(&node, sizeof node); }
  bool Read(zek::uuid_node_t* node) { return node && Read(*node); }

 private:
  friend class CCommandSocket;

  /// Whether the payload has outgrown the inline block, and so holds memory of the heap.
  bool IsOnHeap() const { return GetBufferSize() > kBlockSize; }

  /// `Receive` from a packet that lies whole in memory. Defined in the library alone, beside the
  /// packet's reading, where the commonest package is taken inline.
  inline bool Receive(std::span<const std::uint8_t> packet);
  /// The same, field by field, which says what is wrong.
  bool ReceiveFields(std::span<const std::uint8_t> packet);

  template <class Source>
  bool ReceiveFrom(Source& source);
  template <class Source>
  bool ReceivePayload(Source& source, int size);

  std::uint16_t id_ = 0xFFFF;
  zek::Uuid from_;
  zek::Uuid target_;
};

/// Between a package and its stream form in a buffer.
ZEKCOMMON_API bool CCmdPackager_packageToBuffer(const CCmdPackager& package, zek::Buffer& buffer);
ZEKCOMMON_API bool CCmdPackager_bufferToPackage(const zek::Buffer& buffer, CCmdPackager& package);
