#include <cstdint>

#include "zek/core/Exception.h"
#include "zek/core/Stream.h"
#include "zek/core/Unknown.h"

namespace sample {

/// A run-time class that zekcore knows nothing of. It holds a number, which must not be negative.
class SampleRecord : public virtual zek::Unknown {
 public:
  ZEK_CLASS(SampleRecord)

  void exportTo(zek::OutputStream& stream) const override { stream << number_; }

  void importFrom(zek::InputStream& stream) override {
    stream >> number_;
    if (number_ < 0) throw zek::Exception(L"A negative number");
  }

 private:
  std::int32_t number_ = 0;
};

ZEK_DEFINE_CLASS(SampleRecord)

}  // namespace sample
