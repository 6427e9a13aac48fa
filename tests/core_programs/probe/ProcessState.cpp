#include <iostream>

#include "Probe.h"
#include "platform/Text.h"
#include "zek/core/Console.h"
#include "zek/core/DllModule.h"
#include "zek/core/Log.h"
#include "zek/core/Random.h"
#include "zek/core/System.h"
#include "zek/core/Time.h"
#include "zek/core/Uuid.h"

namespace probe {

int localTime(const Arguments& arguments) {
  zek::Time time;
  if (!time.convertFromString(platform::fromUtf8(arguments.at(0)).c_str())) return 1;
  std::cout << time.getTotalSeconds() << ' ' << platform::toUtf8(time.convertToString(true).view());
  return 0;
}

int freshValues(const Arguments&) {
  struct Plain : zek::System {};
  const zek::Handle<zek::System> system = new Plain;
  std::cout << platform::toUtf8(zek::Uuid().generate().node.convertToString().view()) << ' '
            << zek::rand();
  return 0;
}

int dropModule(const Arguments&) {
  zek::DllModule::createInstance()->load(L"sampleplugin.dll");
  std::cout << (zek::Log::getLogListener(L"SampleLog") ? "still loaded" : "gone");
  return 0;
}

int useConsole(const Arguments&) {
  using zek::Console;
  Console::setTitle(L"A\atitle");
  Console::setScreenBufferSize(200, 300);
  Console::setCursorPosition(3, 2);
  Console::setTextAttribute(14);
  Console::output(L"%s%d", L"abc", 7);
  if (zek::ConsoleScreenBufferInfo info; Console::getScreenBufferInfo(info)) {
    std::cerr << info.width << 'x' << info.height << " at " << info.cursorX << ',' << info.cursorY
              << " in " << info.attributes;
  }
  return 0;
}

}  // namespace probe
