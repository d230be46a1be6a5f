#pragma once
// Whether the processor fuses a multiply and an add in one rounding, read once at start, and
// the attribute that builds a function for one that does: the fast paths that rely on the
// operation are built for it apart and taken only where the processor has it. Elsewhere
// than on x86 they are built as they stand and never taken.

namespace qarn::indicators {

#if defined(__x86_64__) || defined(__i386__)
#define QARN_FUSED_MULTIPLY_ADD [[gnu::target("fma")]]
inline const bool fusedmultiplyadd = [] {
    __builtin_cpu_init();  // the processor's features are read before a dynamic initialiser may ask
    return __builtin_cpu_supports("fma") != 0;
}();
#else
#define QARN_FUSED_MULTIPLY_ADD
inline constexpr bool fusedmultiplyadd = false;
#endif

}  // namespace qarn::indicators
