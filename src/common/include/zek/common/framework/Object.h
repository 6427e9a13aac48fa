#pragma once

#include "zek/common/Api.h"
#include "zek/core/Unknown.h"
#include "zek/core/Uuid.h"

namespace zek {

/// A zek object with an identity, which is all of its stream form.
class ZEKCOMMON_API Object : public virtual Unknown {
 public:
  const Uuid& getId() const { return id_; }
  void setId(const Uuid& id) { id_ = id; }

  /// A copy with the same id; null unless the object's class is a run-time class.
  Handle<Object> clone() const;

  const wchar_t* getClassTimestamp() const override;
  void importFrom(InputStream& stream) override;
  void exportTo(OutputStream& stream) const override;

 protected:
  /// Takes a new time-based id.
  Object();
  explicit Object(const Uuid& id) : id_(id) {}

 private:
  Uuid id_;
};

}  // namespace zek
