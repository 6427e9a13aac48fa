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

CCmdSocialReply::CCmdSocialReply(const CCmdSocialRequest* request) : CCmdSocialReply() {
  if (!request) return;
  setPackIndex(request->getPackIndex());
  setPackType(request->getPackType());
}

bool CmdSocialSubPack::Write(CCmdPackager*) const {
  return true;
}

bool CmdSocialSubPack::Read(CCmdPackager*) {
  return true;
}
