#pragma once

// VYR_ADDRESS_SANITIZER is 1 where the code is built with the address sanitizer (GCC and Clang
// tell it in different ways), 0 elsewhere.
#if defined(__SANITIZE_ADDRESS__)
#define VYR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VYR_ADDRESS_SANITIZER
#define VYR_ADDRESS_SANITIZER 0
#endif
