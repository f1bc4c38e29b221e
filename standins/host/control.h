// What the stand-in host offers beside its services: operators, switches, planned failures and its books.
// Every function may be called from any thread unless it says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/services.h"

namespace corvax {

using acq::HostCode;

/// Back to the state at load: everything outstanding is released, the books are emptied, the switches
/// reset. No plug-in call may be under way.
CORVAX_API void Reset();

// ---- Operators

/// One call into a plug-in, and owner of the images and the temporary memory made for it. Its address is
/// the call's proc_id. It serves one thread at a time.
class CORVAX_API Operator {
public:
    Operator();
    Operator(const Operator&) = delete;
    ~Operator();

    acq::ProcId id() { return this; }

    /// Ends one call and begins the next. Image memory is kept for images of the same size, so that
    /// repeated grabs allocate nothing.
    void Restart();

    /// Releases what a failed call took with HXAlloc and never handed over. Answers how many blocks.
    int ReclaimAllocations();

    // Exact-size heap blocks, so that the sanitizers see every overrun. Null when memory is short.
    void* NewTemporary(std::size_t size);
    void* NewPixels(std::size_t size);

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size = 0;
    };

    std::uint64_t firstAllocation_;
    std::vector<Block> temporaries_;
    std::vector<Block> images_;
    std::size_t imagesInUse_ = 0;
};

/// Takes back a block that a plug-in allocated for an answer. Any other address is left alone.
CORVAX_API void ReleaseAnswer(const void* memory);

/// What HNewImage and HNewImagePtr note in the host's own fields of an image record.
struct ImageShape {
    acq::ImageType type;
    int width;
    int height;
};
CORVAX_API ImageShape ShapeOf(const acq::AcqImage& image);

// ---- Switches

/// What fresh memory is filled with: always for allocations, on request for images.
inline constexpr std::uint8_t kUnwrittenByte = 0xa5;

CORVAX_API void SetTracing(bool on);
CORVAX_API void SetImagePoisoning(bool on);

/// HTraceMemory and HDoLowError are plain variables: change them only while no plug-in thread reads them.
CORVAX_API void SetMemoryTracing(bool on);
CORVAX_API void SetLowErrors(bool on);

/// What HProcessErr answers. Without a reply it answers the code it was given.
CORVAX_API void SetErrorReply(std::optional<HostCode> reply);

/// The global switch acq::kNewImageSwitch, 1 at first.
CORVAX_API void SetNewImageSwitch(acq::HostInteger value);
CORVAX_API acq::HostInteger NewImageSwitch();

inline constexpr const char* kDefaultInstallationFolder = "corvax";
CORVAX_API void SetInstallationFolder(std::optional<std::string> folder);

// ---- Calls and planned failures

enum class Service {
    // These can fail.
    HXAlloc,
    HXAllocMemCheck,
    HXFree,
    HXFreeMemCheck,
    HXAllocLocal,
    HNewImage,
    HNewImagePtr,
    HAccessGlVar,
    HpThreadMutexInit,
    HpThreadMutexLock,    ///< Does not lock when it fails.
    HpThreadMutexUnlock,  ///< Does not let go when it fails.
    HpThreadMutexDestroy,
    HFgGetDefaults,
    HGetCorvaxRoot,  ///< Fails by answering null.
    // These cannot.
    HGetEnvFree,
    HProcessErr,
    IOGetSpyProcCallSwitch,
    IOSpyProcCall,
    IOPrintErrorMessage,
};

CORVAX_API const char* NameOf(Service service);

/// Calls since the last Reset or ClearRecords, failed ones included.
CORVAX_API int CallCount(Service service);
CORVAX_API int FallibleCallCount();

/// A code of the host's own, which no plug-in makes up.
inline constexpr auto kServiceFailed = static_cast<HostCode>(7001);
/// What a service answers when it is misused.
inline constexpr auto kServiceMisused = static_cast<HostCode>(7002);

inline constexpr int kForever = -1;

struct Failure {
    HostCode code = kServiceFailed;
    int skip = 0;   ///< Calls that still succeed first.
    int times = 1;  ///< Or kForever.
};

/// Replaces the plan for one service.
CORVAX_API void Fail(Service service, Failure failure = {});

/// Fails the n-th call from now (1 is the next) of whichever service can fail.
CORVAX_API void FailNthCall(int n, HostCode code = kServiceFailed);

/// The service that a planned failure hit last, since the last plan was made.
CORVAX_API std::optional<Service> FailedService();

CORVAX_API void ClearFailures();

// ---- The books

/// One call of IOSpyProcCall or HProcessErr.
struct Report {
    std::string text;
    int line = 0;
    std::string file;
    HostCode code = acq::ACQ_OK;  ///< What HProcessErr was given.
};

CORVAX_API std::vector<std::string> Messages();
CORVAX_API std::vector<Report> Traces();
CORVAX_API std::vector<Report> ProcessedErrors();

/// Calls of HNewImage that found the global switch on.
CORVAX_API int ImagesCreatedWithSwitchOn();

/// Forgets messages, traces, processed errors and call counts, but no misuse.
CORVAX_API void ClearRecords();

/// What is out at the moment. Whatever the host itself refused to take back is not counted.
struct Holdings {
    int allocations = 0;
    int mutexes = 0;
    int folderTexts = 0;
    int images = 0;
    int temporaries = 0;

    bool operator==(const Holdings&) const = default;
};
CORVAX_API Holdings Outstanding();

/// One line for each misuse of a service so far.
CORVAX_API std::vector<std::string> Misuses();

/// Every misuse, and one line for each kind of thing that is still out. Empty after a clean run.
CORVAX_API std::vector<std::string> Complaints();

}  // namespace corvax
