#pragma once

#include "platform/Library.h"
#include "zek/core/Unknown.h"

namespace zek {

/// A library loaded by file name. It stays loaded until `unload`, also when this object goes.
class ZEKCORE_API DllModule : public virtual Unknown {
 public:
  static Handle<DllModule> createInstance();

  /// Loads "x.dll", which on Linux is "libx.so". A failure is logged.
  virtual bool load(const WideString& fileName);
  virtual void unload();

  /// The exported entry of that name, or null. A missing entry is logged.
  void* getProcAddress(const wchar_t* name) const;

  /// The name that the library was loaded by.
  const WideString& getFileName() const { return fileName_; }

 protected:
  DllModule();
  ~DllModule() override;

 private:
  platform::Library library_;
  WideString fileName_;
};

}  // namespace zek
