#include "CrashReport.h"

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/Process.h"
#include "zek/core/Character.h"

namespace zek {
namespace {

std::string toAnsi(const wchar_t* text) {
  return platform::toCodePage(getCodePage(), text);
}

}  // namespace

template <class... Arguments>
void CrashReport::print(const char* format, Arguments... arguments) {
  file_ << platform::format(format, arguments...) << std::flush;
}

bool CrashReport::write(const std::filesystem::path& reportPath,
                        const std::filesystem::path& dumpPath) {
  file_.open(reportPath);
  if (!file_) return false;

  print("\nProcess info:\n");
  writeProcess();
  if (fault_) writeFault();

  print("\nStacktrace:\n");
  int number = 0;
  for (const auto& frame : library_.walkStack(fault_, toAnsi)) writeFrame(++number, frame);

  print("\n\nLoaded modules:\n");
  library_.writeMiniDump(dumpPath, fault_, [this](const auto& module) { writeModule(module); });
  file_.close();
  return !file_.fail();
}

void CrashReport::writeProcess() {
  print("Cmd line: %.512s\n", platform::commandLine().c_str());
  print("Platform: %s\n\n", platform::systemDescription().c_str());
}

void CrashReport::writeFault() {
  const char* name = platform::faultName(platform::faultCode(*fault_));
  print("Exception: %s\n\n", name ? name : "UNKNOWN_ERROR");

  const platform::Registers r = platform::faultRegisters(*fault_);
  print("Registers:\n");
  print("eax=%08llx ebx=%08llx ecx=%08llx edx=%08llx esi=%08llx edi=%08llx\n", r.ax, r.bx, r.cx,
        r.dx, r.si, r.di);
  print("eip=%08llx esp=%08llx ebp=%08llx efl=%08x\n", r.ip, r.sp, r.bp, r.flags);
  // Readers of these reports know the code segment as "cd".
  print("cd=%04x  ss=%04x  ds=%04x  es=%04x  fs=%04x  gs=%04x\n", r.cs, r.ss, r.ds, r.es, r.fs,
        r.gs);
}

void CrashReport::writeFrame(int number, const platform::DebugLibrary::Frame& frame) {
  const platform::DebugLibrary::Place place = library_.describe(frame.address);
  const bool isKnown = !place.function.empty();
  print("#%d  0x%08llx in ", number, static_cast<unsigned long long>(frame.address));
  if (isKnown) {
    std::string parameters;
    for (const auto& [name, value] : frame.parameters) {
      parameters.append(parameters.empty() ? "" : ", ").append(name).append("=").append(value);
    }
    print("%.200s (%s)", place.function.c_str(), parameters.c_str());
  } else {
    print("(unknown function)");
  }
  if (!place.file.empty()) print(" at %s:%d", place.file.c_str(), place.line);
  print("\n");

  if (!isKnown) return;
  for (const auto& [name, value] : frame.locals) {
    print("        %s = %s\n", name.c_str(), value.c_str());
  }
}

void CrashReport::writeModule(const platform::DebugLibrary::Module& module) {
  const auto& version = module.version;
  print("0x%08llx  %.1023s (%d.%d.%d.%d, %d bytes)\n", static_cast<unsigned long long>(module.base),
        toAnsi(module.path.c_str()).c_str(), version[0], version[1], version[2], version[3],
        module.size);
}

}  // namespace zek
