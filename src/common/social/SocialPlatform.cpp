#include "zek/common/social/SocialPlatform.h"

const zek::Uuid CCmdSocialPlatform::g_VerifySeed = zek::Uuid().generate();

zek::WideString getSocialErrMsg(SocialError code) {
  switch (code) {
    case kSocialNoError:
      return {};
    case kSocialTokenNotCreated:
      return L"创建access_token失败";
    case kSocialTokenInvalid:
      return L"无效的access_token";
    case kSocialNoFreeApi:
      return L"没有空闲的API";
  }
  return L"Unknow Error";
}

zek::WideString CCmdSocialPlatform::getVerifySeed() {
  return verifySeed_;
}

void CCmdSocialPlatform::setVerifySeed(zek::WideString seed) {
  verifySeed_ = seed;
}

unsigned short CCmdSocialPlatform::getPackIndex() const {
  return packIndex_;
}

void CCmdSocialPlatform::setPackIndex(unsigned short index) {
  packIndex_ = index;
}

unsigned short CCmdSocialPlatform::getPackType() const {
  return packType_;
}

void CCmdSocialPlatform::setPackType(unsigned short type) {
  packType_ = type;
}

CCmdPackager* CCmdSocialPlatform::getPackData() {
  return &packData_;
}

CCmdSocialReply::CCmdSocialReply(const CCmdSocialRequest* request) : CCmdSocialReply() {
  if (!request) return;
  setPackIndex(request->getPackIndex());
  setPackType(request->getPackType());
}

CmdSocialSubPack::CmdSocialSubPack(unsigned short packType) : packType_(packType) {}

unsigned short CmdSocialSubPack::getPackType() const {
  return packType_;
}

void CmdSocialSubPack::setPackType(unsigned short type) {
  packType_ = type;
}

bool CmdSocialSubPack::Write(CCmdPackager*) const {
  return true;
}

bool CmdSocialSubPack::Read(CCmdPackager*) {
  return true;
}
