#pragma once

// VELTOR_ADDRESS_SANITIZER is defined in a build with AddressSanitizer,
// which must see every allocation and keeps the heap itself: the memory
// code that would take blocks or pages its own way steps aside there.

#if defined(__SANITIZE_ADDRESS__)
#define VELTOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTOR_ADDRESS_SANITIZER 1
#endif
#endif
