#pragma once

#include "zek/core/ArchiveFactory.h"
#include "zek/core/Exception.h"

namespace zek {

/// The whole content of a file or URL, held in memory because text is decoded a byte at a time.
/// Null when it cannot be opened or breaks off.
inline Handle<Archive> openMemoryCopy(const WideString& path) {
  try {
    return ArchiveFactory::openArchive(L"memory://<<" + path);
  } catch (const Exception&) {
    return nullptr;
  }
}

}  // namespace zek
