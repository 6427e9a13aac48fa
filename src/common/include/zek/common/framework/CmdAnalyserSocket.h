#pragma once

#include <cstdint>
#include <vector>

#include "zek/common/framework/CmdAnalyser.h"

/// Routes the packages of command sockets to the handler installed for their id. One analyser
/// serves many sockets and must outlive them. It has no lock: install handlers on the sockets'
/// thread, or before it starts.
class ZEKCOMMON_API CCmdAnalyserSocket {
 public:
  using UserWord = platform::UserWord;

  /// A command's `_ProcessSocket` function.
  using Handler = bool (*)(CCommandSocket* socket, CCmdPackager* package,
                           zek::wire::SocketCallback callback, UserWord user1, UserWord user2);
  using PackageHandler = void (*)(CCommandSocket* socket, CCmdPackager* package, UserWord user1,
                                  UserWord user2);

  /// A command's handler, bound to the host's callback and words.
  struct CCmdProcessor {
    Handler handler = nullptr;
    zek::wire::SocketCallback callback = nullptr;
    UserWord user1 = 0, user2 = 0;

    bool operator()(CCommandSocket* socket, CCmdPackager* package) const {
      return handler(socket, package, callback, user1, user2);
    }
  };

  CCmdAnalyserSocket();

  /// `defaultHandler` gets the packages that have no handler, and `errorHandler` those that their
  /// handler refused. Where one is null, such a package is logged.
  CCmdAnalyserSocket(PackageHandler defaultHandler, UserWord defaultUser1, UserWord defaultUser2,
                     PackageHandler errorHandler, UserWord errorUser1, UserWord errorUser2);

  /// Replaces the id's handler. An id without a slot is ignored.
  void Install(std::uint16_t id, Handler handler, zek::wire::SocketCallback callback,
               UserWord user1, UserWord user2);

  /// True when some handler took the package. The first form takes its stream form.
  bool Analyse(CCommandSocket* socket, zek::InputStream& packet) const;
  bool Analyse(CCommandSocket* socket, CCmdPackager& package) const;

 private:
  friend class CCommandSocket;

  /// `Analyse` for a package that `received` says was read from its stream form; logs it if not.
  /// Defined in the library alone, beside the sockets' reading, which inlines it.
  inline bool AnalyseReceived(CCommandSocket* socket, CCmdPackager& package, bool received) const;
  static bool RefuseUnread(CCommandSocket* socket);
  /// Logs why a package with this id cannot be analysed for this socket, and gives false.
  static bool RefuseRoute(CCommandSocket* socket, std::uint16_t id);

  struct Fallback {
    PackageHandler handler;
    UserWord user1, user2;

    /// Passes the package on, or logs `complaint` when there is no handler.
    bool Take(CCommandSocket* socket, CCmdPackager& package, const wchar_t* complaint) const;
  };

  std::vector<CCmdProcessor> slots_;
  Fallback default_;
  Fallback error_;
};
