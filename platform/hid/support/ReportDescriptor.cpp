#include "support/ReportDescriptor.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace platform {
namespace {

// An item's first byte holds its tag, and in the low two bits the size of its data.
constexpr std::uint8_t kSizeBits = 0x03;
constexpr std::size_t kDataSizes[] = {0, 1, 2, 4};
constexpr std::uint8_t kLongItem = 0xFE;

enum Tag : std::uint8_t {
  kReportSize = 0x74,
  kInput = 0x80,
  kReportId = 0x84,
  kOutput = 0x90,
  kReportCount = 0x94,
  kPush = 0xA4,
  kPop = 0xB4,
};

constexpr std::uint32_t kConstantField = 0x01;
constexpr std::uint32_t kVariableField = 0x02;

constexpr std::uint64_t kMostBits = std::uint64_t{8} * (UINT16_MAX - 1);

class Parser {
 public:
  void take(std::uint8_t tag, std::uint32_t data) {
    switch (tag) {
      case kReportSize:
        state_.size = data;
        break;
      case kReportCount:
        state_.count = data;
        break;
      case kReportId:
        state_.id = static_cast<std::uint8_t>(data);
        numbered_ = true;
        break;
      case kPush:
        stack_.push_back(state_);
        break;
      case kPop:
        if (stack_.empty()) break;
        state_ = stack_.back();
        stack_.pop_back();
        break;
      case kInput:
        addField(inputs_);
        break;
      case kOutput:
        addField(outputs_);
        if (!outputId_ && isValue(data)) outputId_ = state_.id;
        break;
    }
  }

  ReportLayout layout() const {
    return {longest(inputs_), longest(outputs_), outputId_.value_or(0), numbered_};
  }

 private:
  using BitsById = std::map<std::uint8_t, std::uint64_t>;

  struct State {
    std::uint32_t size = 0;
    std::uint32_t count = 0;
    std::uint8_t id = 0;
  };

  void addField(BitsById& reports) const {
    std::uint64_t& bits = reports[state_.id];
    bits = std::min(bits + std::uint64_t{state_.size} * state_.count, kMostBits);
  }

  /// Padding, arrays and single bits are not values.
  bool isValue(std::uint32_t flags) const {
    return (flags & (kConstantField | kVariableField)) == kVariableField && state_.size > 1;
  }

  static std::uint16_t longest(const BitsById& reports) {
    std::uint64_t length = 0;
    for (const auto& [id, bits] : reports) length = std::max(length, 1 + (bits + 7) / 8);
    return static_cast<std::uint16_t>(length);
  }

  State state_;
  std::vector<State> stack_;
  BitsById inputs_;
  BitsById outputs_;
  std::optional<std::uint8_t> outputId_;
  bool numbered_ = false;
};

}  // namespace

ReportLayout parseReportDescriptor(std::span<const std::uint8_t> descriptor) {
  Parser parser;
  while (!descriptor.empty()) {
    const std::uint8_t prefix = descriptor[0];
    const bool isLong = prefix == kLongItem && descriptor.size() > 1;
    const std::size_t size = isLong ? 2 + descriptor[1] : kDataSizes[prefix & kSizeBits];
    if (size >= descriptor.size()) break;

    std::uint32_t data = 0;
    for (std::size_t i = size; i > 0; --i) data = data << 8 | descriptor[i];
    parser.take(prefix & ~kSizeBits, data);
    descriptor = descriptor.subspan(1 + size);
  }
  return parser.layout();
}

}  // namespace platform
