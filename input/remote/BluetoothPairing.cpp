#include <functional>

#include "corvane/Log.h"
#include "inputhub/RemoteManager.h"

namespace Corvane {
namespace {

constexpr ERemoteType kPad = Ert_Bluet_Zivoo;
constexpr std::int64_t kWithoutLimit = -1;

void LogCommand(const wchar_t* command) {
  appLog(L"[QZB] GetRemoteBluetoothZviooEvent %s", command);
}

const wchar_t* NameOfCode(int code) {
  using Event = SRemoteBluetoothEvent;
  constexpr std::pair<int, const wchar_t*> kNames[] = {
      {Event::kSearch, L"SEARCH"},
      {Event::kPairSuccess, L"PAIR_SUCCESS"},
      {Event::kPairFailed, L"PAIR_FAILED"},
      {Event::kConnectSuccess, L"CONNECT_SUCCESS"},
      {Event::kConnectFailed, L"CONNECT_FAILED"},
      {Event::kInquiry, L"INQUIRY"},
  };
  for (const auto& [known, name] : kNames) {
    if (known == code) return name;
  }
  return nullptr;
}

}  // namespace

void FRemoteManager::OnBluetoothEventFromJava(const SRemoteBluetoothEvent& event) {
  if (const wchar_t* name = NameOfCode(event.code)) appLog(L"[QZB] BLUETOOTH_%s", name);
  {
    const FScopeLock guard(reportLock_);
    if (event.code == event.kSearch) pairing_.found.Append(event.values);
    if (event.code == event.kInquiry) pairing_.paired.Append(event.values);
    if (event.code == event.kPairSuccess && !event.values.IsEmpty()) {
      pairing_.lastPaired = event.values[0];
      pairing_.paired.Remove(pairing_.paired.Find(pairing_.lastPaired));
      pairing_.paired.Add(pairing_.lastPaired);
    }
  }
  bluetoothEvents_.Push(event);
}

FString FRemoteManager::GetRemoteBluetoothZviooEvent(FString command) {
  const auto chooseCandidate = [&] {
    StopSearch(kPad);
    pairing_.candidate = pairing_.found[0];
  };
  const auto stopAll = [&] {
    StopSearch(kPad);
    StopPair(kPad);
    StopRequestConnect(kPad);
  };
  const auto findPlayer = [&] {
    for (const auto& player : players_) {
      if (player->GetRemoteType() == kPad) return player->GetRemotePlayerID();
    }
    return -1;
  };

  const FScopeLock guard(reportLock_);
  const bool hasFound = !pairing_.found.IsEmpty();
  const struct {
    const wchar_t* name;
    bool isLogged;
    /// Unless it is possible, a command only answers "0".
    bool isPossible;
    std::function<void()> action;
  } commands[] = {
      {L"CheckPair", true, !pairing_.paired.IsEmpty(),
       [&] { pairing_.connecting = pairing_.paired[0]; }},
      {L"SearchNoPair", true, true, [&] { StartSearch(kPad, kWithoutLimit); }},
      {L"SearchValue", false, hasFound, chooseCandidate},
      {L"StartToPair", hasFound, hasFound,
       [&] {
         chooseCandidate();
         StartPair(kPad, pairing_.candidate, kWithoutLimit);
       }},
      {L"PairedValue", false, !pairing_.lastPaired.IsEmpty(),
       [&] {
         StopPair(kPad);
         pairing_.connecting = pairing_.lastPaired;
       }},
      {L"ConnectFromPair", true, true,
       [&] { StartConnectBluetoothDevice(kPad, pairing_.connecting, kWithoutLimit); }},
      {L"RemovePair", true, true,
       [&] {
         appLog(L"[QZB] GetRemoteBluetoothZviooEvent RemovePair mConnectingDeviceMac: %s",
                pairing_.connecting);
         RemovePair(kPad, pairing_.connecting);
         pairing_ = {};
       }},
      {L"StopConnectWork", true, true, [&] { StopRequestConnect(kPad); }},
      {L"Goto0YuanBuy", true, true, stopAll},
      {L"Exit", true, true, stopAll},
  };
  for (const auto& [name, isLogged, isPossible, action] : commands) {
    if (command.CompareNoCase(name) != 0) continue;
    if (isLogged) LogCommand(name);
    if (isPossible) action();
    return isPossible ? L"1" : L"0";
  }

  if (command.CompareNoCase(L"GetPlayerID") != 0) return L"-1";
  LogCommand(L"GetPlayerID");
  return FString::Printf(L"%d", findPlayer());
}

void FRemoteManager::InquiryExistDevices(ERemoteType) {
  const FScopeLock guard(reportLock_);
  pairing_ = {};
  appLog(L"[QZB] Bluetooth InquiryExistDevices");
}

void FRemoteManager::StartSearch(ERemoteType, std::int64_t) {
  appLog(L"[QZB] Bluetooth StartSearch");
}

void FRemoteManager::StopSearch(ERemoteType) {
  appLog(L"[QZB] Bluetooth StopSearch");
}

void FRemoteManager::StartPair(ERemoteType, FString, std::int64_t) {
  appLog(L"[QZB] Bluetooth StartPair");
}

void FRemoteManager::StopPair(ERemoteType) {
  appLog(L"[QZB] Bluetooth StopPair");
}

void FRemoteManager::StartConnectBluetoothDevice(ERemoteType, FString, std::int64_t) {
  appLog(L"[QZB] Bluetooth StartConnectBluetoothDevice");
}

void FRemoteManager::StopRequestConnect(ERemoteType) {
  appLog(L"[QZB] Bluetooth StopRequestConnect");
}

void FRemoteManager::RemovePair(ERemoteType, FString) {
  appLog(L"[QZB] Bluetooth RemovePair");
}

}  // namespace Corvane
