#include "common/WireCatalogue.h"

#include "WireTypes.h"

namespace test {
namespace {

/// Reaches the constructor and functions that a base of commands keeps protected.
template <class T>
struct Open : T {
  using T::Read;
  using T::Write;
};

/// An activity can only be made as one of its subclasses.
template <>
struct Open<FGameActivityBase> : FGameActivityChristmas {
  // The base's own list, which is what the catalogue checks here.
  // NOLINTBEGIN(bugprone-parent-virtual-call)
  bool Write(auto* package) const { return FGameActivityBase::Write(package); }
  bool Read(auto* package) { return FGameActivityBase::Read(package); }
  // NOLINTEND(bugprone-parent-virtual-call)
};

/// Takes the object as it comes, since a few writers are not const.
template <class Packager>
WireForm::Payload write(auto&& object) {
  Packager package;
  object.Write(&package);
  return {package.GetBuffer(), package.GetBuffer() + package.GetDataSize()};
}

template <class T, class Packager>
WireForm::Payload writeNew() {
  return write<Packager>(Open<T>());
}

template <class T, class Packager>
bool read(std::span<const std::uint8_t> payload, WireForm::Payload* rewritten) {
  Packager package;
  if (!package.Write(payload.data(), static_cast<int>(payload.size()))) return false;
  if constexpr (requires { T::kCommandId; }) package.SetCmdID(T::kCommandId);
  Open<T> object;
  if (!object.Read(&package)) return false;
  if (rewritten) *rewritten = write<Packager>(object);
  return true;
}

#define COMMAND(X) {#X, X::kCommandId, X::X##_Process, X::X##_ProcessSocket},
const CommandType kCommands[] = {ZEK_EACH_COMMAND(COMMAND)};

#define COMMAND_FORM(X) {#X, writeNew<X, CCmdPackager>, read<X, CCmdPackager>},
#define DATA_FORM(X) {#X, writeNew<X, CDataPackager>, read<X, CDataPackager>},
// clang-format off
const WireForm kForms[] = {
    ZEK_EACH_COMMAND(COMMAND_FORM)
    ZEK_EACH_COMMAND_RECORD(COMMAND_FORM)
    ZEK_EACH_DATA_RECORD(DATA_FORM)
    ZEK_EACH_RECORD(COMMAND_FORM)
    ZEK_EACH_RECORD(DATA_FORM)
    ZEK_EACH_DATA_FIRST_RECORD(COMMAND_FORM)
    ZEK_EACH_DATA_FIRST_RECORD(DATA_FORM)
};
// clang-format on

}  // namespace

std::span<const CommandType> allCommands() {
  return kCommands;
}

std::span<const WireForm> allWireForms() {
  return kForms;
}

}  // namespace test
