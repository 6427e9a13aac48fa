#include "zek/core/Exception.h"

#include "platform/Text.h"
#include "zek/core/Log.h"

namespace zek {

Exception::Exception(const wchar_t* file, int line, const wchar_t* function, int code,
                     const wchar_t* description)
    : file_(file), line_(line), function_(function), code_(code), description_(description) {}

Exception::Exception(const wchar_t* description, std::source_location place)
    : Exception(platform::fromUtf8(place.file_name()).c_str(), static_cast<int>(place.line()),
                platform::fromUtf8(place.function_name()).c_str(), -1, description) {}

void Exception::report() const {
  Log::error(L"%s", description_.getBuffer());
}

}  // namespace zek
