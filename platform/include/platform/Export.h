#pragma once

/// The two sides of a library boundary. Each library builds its own `X_API` macro from them.
#ifdef _WIN32
#define PLATFORM_EXPORT __declspec(dllexport)
#define PLATFORM_IMPORT __declspec(dllimport)
// The Windows toolchain neither exports an inline member of an exported template nor makes it
// where it is used, so members that modules built before call stay out of line there.
#define PLATFORM_EXPORTS_INLINE_MEMBERS 0
#else
#define PLATFORM_EXPORT __attribute__((visibility("default")))
#define PLATFORM_IMPORT __attribute__((visibility("default")))
#define PLATFORM_EXPORTS_INLINE_MEMBERS 1
#endif
