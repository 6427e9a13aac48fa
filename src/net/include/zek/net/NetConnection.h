#pragma once

#include "zek/core/Event.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Message.h"
#include "zek/core/Packet.h"
#include "zek/core/Uuid.h"
#include "zek/net/Api.h"

namespace zek {

/// The half of a connection that is the same on every transport: it carries whole messages over a
/// byte stream, each as a packet of its class id and content. It belongs to one thread.
class ZEKNET_API NetConnection : public virtual Unknown {
 public:
  const wchar_t* getClassTimestamp() const override;

  /// Holds the stream until `close`. Always true.
  virtual bool attach(IO* stream);

  /// Lets go of the stream, and drops a packet that was read in part.
  virtual void close();

  /// The identity of the remote end; null on a transport that has none.
  virtual Uuid getPeerSocketId() const;

  /// False without a stream, and when the message cannot be written.
  bool send(const Message* message);

  const Uuid& getClientId() const { return clientId_; }
  void setClientId(const Uuid& clientId) { clientId_ = clientId; }
  EventDispenser& getEventDispenser() { return eventDispenser_; }

 protected:
  NetConnection() = default;

  /// `body` is null until a packet is complete. False when the stream of packets is broken.
  bool readPacket(InputStream& body);

 private:
  template <class Connection>
  friend class ConnectionEvents;

  Uuid clientId_;
  PacketReader packetReader_;
  PacketWriter packetWriter_;
  EventDispenser eventDispenser_;
  Handle<MemoryStream> writeCache_;
};

}  // namespace zek
