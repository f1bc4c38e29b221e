// The kernels for x86 processors with AVX2.
#pragma once

#include "acquisition/pixels/kernels.h"

namespace acq::pixels {

/// Null where the processor or the operating system does not support AVX2.
const Kernels* Avx2Kernels();

}  // namespace acq::pixels
