#include "zek/common/framework/MyServiceSystem.h"

#include "zek/core/CommandLine.h"
#include "zek/core/DllModule.h"
#include "zek/core/Log.h"

namespace {

constexpr const wchar_t* kLogPlugins[] = {L"zekconsolelog.dll", L"zekfilelog.dll"};

}  // namespace

CMyServiceSystem::CMyServiceSystem(std::uint8_t serverType)
    : serverType_(serverType), serverId_(GenerateId()) {
  // A loaded plug-in stays for the rest of the process, and registers its log listener itself.
  for (const wchar_t* plugin : kLogPlugins) zek::DllModule::createInstance()->load(plugin);
}

const wchar_t* CMyServiceSystem::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:49 2019";
}

bool CMyServiceSystem::init() {
  if (!System::init()) return false;
  zek::Log::start();
  const zek::WideString folder = zek::getAppPath() + L"log/" + getSystemName() + L"/";
  zek::Log::setparam((L"FileLog@path=" + folder).getBuffer());
  yield_ = zek::Yield::createInstance();
  yield_->start(this);
  return true;
}

void CMyServiceSystem::exit() {
  // The server's last lines still reach the log.
  ServiceOff();
  zek::Log::stop();
  System::exit();
}

bool CMyServiceSystem::ServiceOn() {
  zek::Log::message(L"Service On...");
  return true;
}

void CMyServiceSystem::ServiceOff() {
  zek::Log::message(L"Service Off...");
}

zek::Uuid CMyServiceSystem::GenerateId() {
  zek::Uuid id;
  zek::uuid_create(id);
  return id;
}
