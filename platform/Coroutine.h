#pragma once
// The standard coroutine types under one name, `co::`. Clang 14 with libc++ 14 (the browser
// build's toolchain) still has them only in <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace rollmaze::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace rollmaze::co
#else
#include <experimental/coroutine>
namespace rollmaze::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace rollmaze::co
#endif
