#pragma once

/// Expands `action(X, name)` for each member of a list of up to 64. An entry may also be written
/// `(name, L"description")`, which gives `action(X, name, L"description")`.
#define ZEK_EACH_MEMBER(action, X, ...) \
  __VA_OPT__(ZEK_SCAN_64(ZEK_FIRST_MEMBER(action, X, __VA_ARGS__)))

// A macro cannot call itself. Each step leaves the next one unexpanded, for the following scan.
#define ZEK_FIRST_MEMBER(action, X, entry, ...) \
  ZEK_CALL(action, X, ZEK_UNWRAP(entry))        \
  __VA_OPT__(ZEK_NEXT_MEMBER ZEK_PARENTHESES(action, X, __VA_ARGS__))
#define ZEK_NEXT_MEMBER() ZEK_FIRST_MEMBER
#define ZEK_PARENTHESES ()
#define ZEK_CALL(action, ...) action(__VA_ARGS__)
#define ZEK_SCAN_64(...) ZEK_SCAN_16(ZEK_SCAN_16(ZEK_SCAN_16(ZEK_SCAN_16(__VA_ARGS__))))
#define ZEK_SCAN_16(...) ZEK_SCAN_4(ZEK_SCAN_4(ZEK_SCAN_4(ZEK_SCAN_4(__VA_ARGS__))))
#define ZEK_SCAN_4(...) ZEK_SCAN(ZEK_SCAN(ZEK_SCAN(ZEK_SCAN(__VA_ARGS__))))
#define ZEK_SCAN(...) __VA_ARGS__

// Both `a` and `(a, b)` become ZEK_MARK followed by their contents, and the mark is then erased.
#define ZEK_UNWRAP(entry) ZEK_ERASE_MARK(ZEK_MARK entry)
#define ZEK_MARK(...) ZEK_MARK __VA_ARGS__
#define ZEK_ERASE_MARK(...) ZEK_PASTE_ERASED(__VA_ARGS__)
#define ZEK_PASTE_ERASED(...) ZEK_ERASED_##__VA_ARGS__
#define ZEK_ERASED_ZEK_MARK
