#include <string>

#include "platform/Text.h"
#include "zek/common/framework/PlatformServices.h"
#include "zek/common/framework/ServerManagement.h"

namespace {

std::string utf8(const zek::WideString& text) {
  return platform::toUtf8(text.view());
}

}  // namespace

void CCmdHostnameRequest::OutDebug(std::FILE* file) const {
  std::fprintf(file, "  m_ServerType = %d\n", m_ServerType);
}

void CCmdHostnameResponse::OutDebug(std::FILE* file) const {
  CCmdHostnameRequest::OutDebug(file);
  std::fprintf(file, "  m_IP   = %s\n  m_Port = %d\n", utf8(m_IP).c_str(), m_Port);
}

void CCmdServerEcho::OutDebug(std::FILE* file) const {
  std::fprintf(file, "  m_Data = %d\n", static_cast<std::int32_t>(m_Data));
}

void CCmdServerInfoResponse::OutDebug(std::FILE* file) const {
  std::fprintf(file,
               "  m_ServiceIP      = %s\n"
               "  m_ServicePort    = %d\n"
               "  m_MaxOnlineNum   = %d\n"
               "  m_OnlineCount    = %d\n",
               utf8(m_ServiceIP).c_str(), m_ServicePort, m_MaxOnlineNum, m_OnlineCount);
}

void CCmdServerRegisterFail::OutDebug(std::FILE* file) const {
  std::fprintf(file, "  m_Msg = %s\n", utf8(m_Msg).c_str());
}
