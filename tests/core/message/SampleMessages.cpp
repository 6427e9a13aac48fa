#include "SampleMessages.h"

#include "zek/core/Exception.h"
#include "zek/core/PropertyDefinition.h"

namespace test {

ZEK_DEFINE_MEMBER_TABLE(Place, host, port)
ZEK_DEFINE_MESSAGE(Note, sender, number)
ZEK_DEFINE_MESSAGE(Box, place, inner)
ZEK_DEFINE_CUSTOM_MESSAGE(Faulty, bytesToWrite, bytesToRead)

zek::Handle<Note> Note::make(std::int32_t number, std::uint8_t sender) {
  zek::Handle<Note> note = createInstance();
  note->sender = sender;
  note->number = number;
  return note;
}

zek::Handle<Faulty> Faulty::make(std::int32_t bytesToWrite, std::int32_t bytesToRead) {
  zek::Handle<Faulty> faulty = createInstance();
  faulty->bytesToWrite = bytesToWrite;
  faulty->bytesToRead = bytesToRead;
  return faulty;
}

void Faulty::importFrom(zek::InputStream& stream) {
  stream >> bytesToWrite >> bytesToRead;
  char byte = 0;
  for (int i = 0; i < bytesToRead; ++i) stream >> byte;
}

void Faulty::exportTo(zek::OutputStream& stream) const {
  stream << bytesToWrite << bytesToRead;
  if (bytesToWrite < 0) throw zek::Exception(L"Cannot be written.");
  for (int i = 0; i < bytesToWrite; ++i) stream << 'x';
}

}  // namespace test
