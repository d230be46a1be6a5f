#pragma once
// Whether the processor fuses a multiply and an add in one rounding, read once at start:
// the fast paths that rely on it are built for it apart and taken only where it does.

namespace qarn::indicators {

inline const bool fusedmultiplyadd = [] {
    __builtin_cpu_init();  // the processor's features are read before a dynamic initialiser may ask
    return __builtin_cpu_supports("fma") != 0;
}();

}  // namespace qarn::indicators
