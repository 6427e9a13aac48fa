#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zek/core/Buffer.h"
#include "zek/core/Message.h"
#include "zek/net/NetSession.h"

namespace test {

/// A message of bytes, as large as a test likes.
class Blob : public zek::Message {
 public:
  ZEK_MESSAGE(Blob, zek::Message)
  zek::Buffer bytes;
};

/// One end of a transfer in both directions, which keeps what it has heard.
struct Talker {
  explicit Talker(zek::NetSession* session) : session(session) {
    session->getMessageDispenser().setMessageHandler(this, &Talker::onBlob);
  }

  void say(std::string_view text) const {
    const auto blob = Blob::createInstance();
    blob->bytes.setBufferSize(static_cast<int>(text.size()));
    text.copy(static_cast<char*>(blob->bytes.getBuffer()), text.size());
    EXPECT_TRUE(session->send(blob));
  }

  /// Says all of it, in pieces of that size.
  void sayAll(std::string_view text, std::size_t piece = 100'003) const {
    for (std::size_t start = 0; start < text.size(); start += piece) say(text.substr(start, piece));
  }

  void onBlob(Blob* blob) {
    heard.append(static_cast<const char*>(blob->bytes.getBuffer()), blob->bytes.getBufferSize());
  }

  zek::NetSession* session;
  std::string heard;
};

}  // namespace test
