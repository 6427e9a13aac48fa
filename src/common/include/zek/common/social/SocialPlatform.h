#pragma once

#include "zek/common/framework/CmdPlatform.h"

/// The outcome of a request to the social platform.
enum SocialError : std::int32_t {
  kSocialNoError,
  kSocialTokenNotCreated,
  kSocialTokenInvalid,
  kSocialNoFreeApi
};

/// Empty for no error.
ZEKCOMMON_API zek::WideString getSocialErrMsg(SocialError code);

/// The base of the social platform's two commands, which carry one sub-pack each.
class ZEKCOMMON_API CCmdSocialPlatform : public CCmdPlatform {
 public:
  ZEK_COMMAND_BASE(CCmdSocialPlatform, CCmdPlatform)

  /// At first, twelve hexadecimal digits that are this process's own. The library never checks it.
  zek::WideString getVerifySeed();
  void setVerifySeed(zek::WideString seed);

  /// The sender's own number, by which it pairs a reply with its request.
  unsigned short getPackIndex() const;
  void setPackIndex(unsigned short index);

  /// Says which sub-pack `getPackData` holds.
  unsigned short getPackType() const;
  void setPackType(unsigned short type);
  CCmdPackager* getPackData();

 private:
  static const zek::Uuid g_VerifySeed;

  zek::WideString verifySeed_ = g_VerifySeed.node.convertToString();
  std::uint16_t packIndex_ = 0, packType_ = 0;
  CCmdPackager packData_;

 public:
  ZEK_FIELDS(verifySeed_, packIndex_, packType_, packData_)
};

/// Carries a sub-pack to the social platform.
class ZEKCOMMON_API CCmdSocialRequest : public CCmdSocialPlatform {
 public:
  ZEK_COMMAND(CCmdSocialRequest, CCmdSocialPlatform, 0x1A02)

  zek::WideString RequestText;
  ZEK_FIELDS(RequestText)
};

/// Carries a sub-pack back, with the outcome.
class ZEKCOMMON_API CCmdSocialReply : public CCmdSocialPlatform {
 public:
  ZEK_COMMAND(CCmdSocialReply, CCmdSocialPlatform, 0x1A03)

  /// Takes the request's pack index and type, but not its client address or account name.
  explicit CCmdSocialReply(const CCmdSocialRequest* request);

  /// A `SocialError`, and its text.
  std::uint16_t ErrCode = 0;
  zek::WideString ErrMsg;
  ZEK_FIELDS(ErrCode, ErrMsg)
};

/// The base of the sub-packs. A request and its reply have one pack type, which their command
/// carries.
class ZEKCOMMON_API CmdSocialSubPack {
 public:
  explicit CmdSocialSubPack(unsigned short packType);

  unsigned short getPackType() const;
  void setPackType(unsigned short type);

  /// The base has no fields.
  virtual bool Write(CCmdPackager* package) const;
  virtual bool Read(CCmdPackager* package);

 protected:
  static constexpr unsigned short kOccupyApi = 1, kReleaseApi = 2, kCreateAccessToken = 3;

 private:
  unsigned short packType_;
};

/// Asks for a free API.
struct ZEKCOMMON_API CmdSocialOccupyAPIRequest : CmdSocialSubPack {
  ZEK_COMMAND_RECORD(CmdSocialOccupyAPIRequest, virtual)

  CmdSocialOccupyAPIRequest() : CmdSocialSubPack(kOccupyApi) {}
};

/// Lends an API.
struct ZEKCOMMON_API CmdSocialOccupyAPIReply : CmdSocialSubPack {
  ZEK_COMMAND_RECORD(CmdSocialOccupyAPIReply, virtual)

  CmdSocialOccupyAPIReply() : CmdSocialSubPack(kOccupyApi) {}

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Hands an API back.
struct ZEKCOMMON_API CmdSocialReleaseAPIRequest : CmdSocialSubPack {
  ZEK_COMMAND_RECORD(CmdSocialReleaseAPIRequest, virtual)

  CmdSocialReleaseAPIRequest() : CmdSocialSubPack(kReleaseApi) {}

  zek::WideString Text1, Text2;
  bool Flag = false;
  ZEK_FIELDS(Text1, Text2, Flag)
};

/// Takes the API back.
struct ZEKCOMMON_API CmdSocialReleaseAPIReply : CmdSocialSubPack {
  ZEK_COMMAND_RECORD(CmdSocialReleaseAPIReply, virtual)

  CmdSocialReleaseAPIReply() : CmdSocialSubPack(kReleaseApi) {}
};

/// Asks for an access token.
struct ZEKCOMMON_API CmdSocialCreateAccessTokenRequest : CmdSocialSubPack {
  ZEK_COMMAND_RECORD(CmdSocialCreateAccessTokenRequest, virtual)

  CmdSocialCreateAccessTokenRequest() : CmdSocialSubPack(kCreateAccessToken) {}
};

/// Gives an access token.
struct ZEKCOMMON_API CmdSocialCreateAccessTokenReply : CmdSocialSubPack {
  ZEK_COMMAND_RECORD(CmdSocialCreateAccessTokenReply, virtual)

  CmdSocialCreateAccessTokenReply() : CmdSocialSubPack(kCreateAccessToken) {}

  zek::WideString Text1, Text2;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text1, Text2, Value)
};
