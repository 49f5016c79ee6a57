#pragma once

// The C++20 coroutine library under one name, engine::coro. g++ and current libc++ ship
// <coroutine>; the libc++ of Debian's emscripten has only <experimental/coroutine>, whose
// types its clang 14 still takes for C++20 coroutines (with a deprecation warning).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}
#endif
