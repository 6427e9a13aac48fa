#include "platform/Library.h"

#include <utility>

namespace platform {

Library::Library(Library&& other) noexcept {
  *this = std::move(other);
}

Library& Library::operator=(Library&& other) noexcept {
  std::swap(handle_, other.handle_);
  std::swap(kept_, other.kept_);
  std::swap(error_, other.error_);
  return *this;
}

Library::~Library() {
  if (handle_ && !kept_) unload();
}

}  // namespace platform
