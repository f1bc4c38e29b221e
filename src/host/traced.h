// The host's convention for calls that can fail: announce them to its tracer, report their failure.
#pragma once

#include <cstddef>

#include "host/services.h"

namespace acq {

/// The name under which the host's traces know the plug-in.
inline constexpr const char* kUnitName = "CIOVexo";

/// Runs `call`, which the host's logs show as `text`. The host may exchange a failure's code for another,
/// but cannot turn it into a success.
template <class Call>
HostCode Traced(const char* text, Call call, int line = __builtin_LINE()) {
    if (IOGetSpyProcCallSwitch()) IOSpyProcCall(text, line, kUnitName);
    const HostCode result = call();
    if (result == ACQ_OK) return ACQ_OK;
    const HostCode processed = HProcessErr(text, result, line, kUnitName);
    return processed == ACQ_OK ? result : processed;
}

/// Host memory, in the checked form when the host traces its memory.
inline HostCode HostAllocate(ProcId proc_id, std::size_t size, void** memory, int line = __builtin_LINE()) {
    return HTraceMemory ? HXAllocMemCheck(proc_id, size, kUnitName, line, kInterfaceMemory, memory)
                        : HXAlloc(proc_id, size, memory);
}

inline HostCode HostFree(ProcId proc_id, void* memory, int line = __builtin_LINE()) {
    return HTraceMemory ? HXFreeMemCheck(proc_id, memory, kUnitName, line) : HXFree(proc_id, memory);
}

}  // namespace acq
