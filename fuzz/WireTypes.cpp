// Every command, record and sub-packet of the protocol, read from a peer's payload. What a type
// reads, it must write again so that it reads the same.

#include <cstdlib>
#include <fstream>

#include "Bytes.h"
#include "Seeds.h"
#include "common/WireCatalogue.h"

namespace {

/// Puts what each new object writes into the folder, behind the bytes that choose its type.
void writeSeeds(const std::filesystem::path& folder) {
  const auto forms = test::allWireForms();
  for (std::size_t index = 0; index < forms.size(); ++index) {
    const test::WireForm::Payload payload = forms[index].writeNew();
    std::ofstream file(folder / std::to_string(index), std::ios::binary);
    file.put(static_cast<char>(index & 0xFF)).put(static_cast<char>(index >> 8));
    file.write(reinterpret_cast<const char*>(payload.data()),
               static_cast<std::streamsize>(payload.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::writeSeedsIfAsked(*argc, *argv, writeSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const auto forms = test::allWireForms();
  const std::size_t choice = fuzz::takeByte(bytes) | fuzz::takeByte(bytes) << 8;
  const test::WireForm& form = forms[choice % forms.size()];

  test::WireForm::Payload written, rewritten;
  if (!form.read(bytes, &written)) return 0;
  if (!form.read(written, &rewritten) || rewritten != written) std::abort();
  return 0;
}
