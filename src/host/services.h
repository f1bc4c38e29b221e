// The services and variables that the plug-in imports from the host library, corvax.dll.
#pragma once

#include <cstddef>

#include "host/records.h"
#include "platform/platform.h"

#ifndef CORVAX_API
#define CORVAX_API PLATFORM_IMPORT
#endif

namespace acq {

/// The mark that HXAllocMemCheck expects on an acquisition interface's memory.
inline constexpr int kInterfaceMemory = -112;

/// The host's global switch that is held at 0 while images are created, and how to reach it.
inline constexpr int kNewImageSwitch = 64;
enum class GlobalAccess : int { Write = 0, Read = 1 };

extern "C" {

CORVAX_API extern unsigned char HTraceMemory;  ///< Non-zero: allocate and release with file and line.
CORVAX_API extern int HDoLowError;             ///< Non-zero: the host wants every message.

CORVAX_API HostCode HXAlloc(ProcId proc_id, std::size_t size, void** memory);
CORVAX_API HostCode HXAllocMemCheck(ProcId proc_id, std::size_t size, const char* file, int line, int mark,
                                    void** memory);
CORVAX_API HostCode HXFree(ProcId proc_id, void* memory);
CORVAX_API HostCode HXFreeMemCheck(ProcId proc_id, void* memory, const char* file, int line);

/// Temporary memory, which the host releases when the calling operator ends.
CORVAX_API HostCode HXAllocLocal(ProcId proc_id, std::size_t size, const char* file, int line, void** memory);

CORVAX_API HostCode HNewImage(ProcId proc_id, AcqImage* image, ImageType type, int width, int height);
CORVAX_API HostCode HNewImagePtr(ProcId proc_id, AcqImage* image, ImageType type, int width, int height,
                                 void* pixels, HostInteger zero);

/// A read fills `value`; a write takes `real`.
CORVAX_API HostCode HAccessGlVar(ProcId proc_id, int variable, GlobalAccess access, HostInteger* value,
                                 double real, char* text, Hkey key, HostInteger zero);

CORVAX_API HostCode HProcessErr(const char* text, HostCode code, int line, const char* file);
CORVAX_API bool IOGetSpyProcCallSwitch();
CORVAX_API void IOSpyProcCall(const char* text, int line, const char* file);
CORVAX_API void IOPrintErrorMessage(const char* text);

CORVAX_API HostCode HpThreadMutexInit(HostMutex* mutex);
CORVAX_API HostCode HpThreadMutexLock(HostMutex* mutex);
CORVAX_API HostCode HpThreadMutexUnlock(HostMutex* mutex);
CORVAX_API HostCode HpThreadMutexDestroy(HostMutex* mutex);

CORVAX_API HostCode HFgGetDefaults(ProcId proc_id, AcqClass* fgclass, Hcpar** values, int* count);

/// The host's installation folder, or null. Released with HGetEnvFree.
CORVAX_API char* HGetCorvaxRoot();
CORVAX_API void HGetEnvFree(char* text);

}  // extern "C"

}  // namespace acq
