// Whether the build runs under AddressSanitizer, for code that must let it see every allocation
// or run its leak check itself. GCC defines __SANITIZE_ADDRESS__; clang answers __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define RT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef RT_ADDRESS_SANITIZER
#define RT_ADDRESS_SANITIZER 0
#endif
