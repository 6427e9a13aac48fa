#include "plugins/Records.h"

#include <cstddef>
#include <string>

namespace Corvane {
namespace {

constexpr std::size_t kLongestText = kDeviceTextCapacity - 1;
constexpr int kControllerInput = 13;
constexpr int kMostWaitingSamples = 50;

static_assert(offsetof(DEVICEINPUT, Buttons) == 16 && offsetof(DEVICEINPUT, AccelValid) == 80 &&
              offsetof(DEVICEINPUT, Axis3Valid) == 108 && offsetof(DEVICEINPUT, Axis2X) == 156 &&
              offsetof(DEVICEINPUT, SourceDevice) == 236);

}  // namespace

std::wstring_view TextOf(const wchar_t* text) {
  if (!text) return L"";
  std::size_t length = 0;
  while (length < kLongestText && text[length] != 0) ++length;
  return {text, length};
}

void StoreText(wchar_t* field, std::wstring_view text) {
  text = text.substr(0, kLongestText);
  // The text may be the field's own.
  std::char_traits<wchar_t>::move(field, text.data(), text.size());
  field[text.size()] = 0;
}

tagDEVICEIDENTITY MakeIdentity(std::wstring_view text) {
  tagDEVICEIDENTITY identity{};
  StoreText(identity.Name, text);
  return identity;
}

void DescribeSlot(tagDEVICEINPUTSEQ& record, std::wstring_view name, bool connected) {
  record = {};
  StoreText(record.Identity.Name, name);
  record.Connected = connected;
}

DEVICEINPUT MakeSample(EDeviceName source) {
  DEVICEINPUT sample{};
  sample.InputKind = kControllerInput;
  sample.AccelValid = 1;
  sample.SourceDevice = static_cast<std::uint8_t>(source);
  return sample;
}

void ReadButtons(std::span<const ButtonBit> layout, std::span<const std::uint8_t> report,
                 DEVICEINPUT& sample) {
  for (const ButtonBit& bit : layout) {
    std::uint8_t& button = sample.Buttons[bit.button];
    if (report[bit.byte] & bit.mask) button = button ? 0 : bit.mask;
  }
}

void SampleQueue::Add(const DEVICEINPUT& sample) {
  current = sample;
  if (waiting.Num() > kMostWaitingSamples) waiting.Empty();
  waiting.Add(sample);
}

void SampleQueue::MoveTo(TArray<DEVICEINPUT>& out) {
  out.Append(waiting);
  waiting.Empty();
}

}  // namespace Corvane
