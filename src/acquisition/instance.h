// The plug-in's state of one instance and of one open camera. The initialisers are what every open starts
// from.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "acquisition/acquisition_state.h"
#include "acquisition/ring_buffers.h"
#include "acquisition/stopwatch.h"
#include "acquisition/waiting_grab.h"
#include "host/records.h"
#include "platform/platform.h"
#include "sdk/records.h"
#include "sdk/status.h"

namespace acq {

inline constexpr int kDefaultBufferCount = 3;
inline constexpr int kDefaultGrabTimeout = 5000;
inline constexpr const char* kUndefinedFormat = "undefined";

/// One open camera. It lives in the host's memory.
struct BoardInfo {
    char device_name[kHostTextSize] = {};
    CameraHandle camera = VX_ANY_CAMERA;

    int openCount = 0;  ///< Of the instances open on the camera.
    SensorRecord sensorInfo{};
    BoardRecord boardInfo{};
    bool memoryBoard = false;  ///< The older memory module is in use.
};

/// Which of the two ways to lower the resolution is tried, and in which order.
enum class SubsamplingMethod : int { Skipping = 0, Binning = 1, PreferSkipping = 2, PreferBinning = 3 };

enum class FlashMode : int { Off = 0, Triggered = 1, Freerun = 2, Constant = 3 };

enum class MemoryModeRequest : int { None = 0, Enable = 1, Disable = 2 };

/// What the next transfer of "persistent_memory" does.
struct PersistentMemoryConfig {
    int area = 0;
    std::uint32_t offset = 0;
    int option = 0;
    std::uint32_t size = 0;  ///< Of a read; 0 reads to the end of the area.
    bool termination = true;
};

/// The texts that answers point to. Each lasts until the next get of its parameter on this instance.
struct AnswerTexts {
    char timestampText[19] = {};
    char whiteBalanceText[80] = {};
    char sensorTypeText[64] = {};
    char sensorInfoText[33] = {};
    char cameraInfoText[64] = {};
    char driverVersionText[16] = {};
    char imageFormatText[kHostTextSize] = {};  ///< A grab may rename the instance's format meanwhile.
    EepromText eepromBuffer{};
    std::string parameterFileText;
};

inline constexpr std::size_t kCallbackSlots = 8;

/// One of the plug-in's instance slots.
///
/// A host grabs on one thread and may, meanwhile, abort, trigger and read or set plain values on others.
/// What those can reach is atomic or changes under `grabMutex`. It must not change the geometry, the ring
/// or the trigger mode of an instance that is grabbing.
struct InstanceInfo {
    int slotIndex = 0;
    BoardInfo* board = nullptr;  ///< Null while the slot is free.

    /// Held by a grab except while it waits for the camera, and by whoever stops or starts it from outside.
    std::mutex grabMutex;
    HostMutex cancel_mutex = nullptr;  ///< Sequencer edition. Taken after grabMutex.
    WaitingGrab waitingGrab;           ///< Its mutex is taken after both.

    // Acquisition.
    AcquisitionState acquisition;
    std::atomic<bool> abortRequest = false;
    std::atomic<bool> startAsyncAfterGrabAsync = true;
    std::atomic<bool> devicePresent = true;
    std::atomic<int> grabTimeout = kDefaultGrabTimeout;  ///< In milliseconds.
    int maxDelay = 0;  ///< How many milliseconds old an asynchronously grabbed image may be.
    Stopwatch grabStart;
    std::atomic<std::uint32_t> lastDevTimeoutCount = 0;

    // The ring. Only ring.cpp changes it; it is released before the slot is reset.
    Ring ring;
    int numInstBuffers = kDefaultBufferCount;  ///< How many buffers the next ring is to have.
    bool volatileMode = false;
    int lastBuffer = 0;
    HostInteger userMemValue = 0;

    // Geometry and format.
    int colorMode = 0;
    int aoiX = 0;
    int aoiY = 0;
    int aoiWidth = 0;
    int aoiHeight = 0;
    int horizontalFactor = 1;
    int verticalFactor = 1;
    SubsamplingMethod subsamplingMethod = SubsamplingMethod::PreferSkipping;
    int scalerActive = VX_SCALER_OFF;
    double scalerFactor = 1.0;
    bool parameterFileLoaded = false;
    char imageFormatName[kHostTextSize] = "undefined";
    ImageFormatList imageFormatList;  ///< The strings of the value list of "image_format" point into it.
    int cameraLutSet = VX_LUT_OFF;    ///< The LutMode last set.

    // Trigger and flash.
    int triggerOffMode = VX_TRIGGER_OFF;
    int triggerMode = VX_TRIGGER_FALLING;
    FlashMode flashMode = FlashMode::Off;
    bool flashInverted = false;
    bool flashOutputHigh = false;
    int flashFlags = 0;
    int flashDelay = 0;
    int flashDuration = 0;

    // What came with the last image.
    std::atomic<std::uint64_t> deviceTimestamp = 0;
    std::atomic<std::uint64_t> frameNumber = 0;
    std::atomic<int> transferBuffers = 0;
    std::atomic<int> transferBuffersInUse = 0;

    // Images kept in the camera's own memory.
    int fetchCount = 0;  ///< Of the images of the oldest stored sequence, how many are fetched.
    int savedNumInstBuffers = 0;
    /// While the images go there. A change takes a grab out of its wait before it takes the event away.
    platform::Event frameEvent;
    MemoryModeRequest memoryModeRequest = MemoryModeRequest::None;  ///< Sequencer edition.

    // Settings that only their parameters look at.
    bool suppressErrors = true;
    bool suppressErrorBeep = true;
    int mimCycles = 3;
    int timestampEdge = -1;
    int timestampPin = 0;
    PersistentMemoryConfig persistentMemory;  ///< Sequencer edition.
    AnswerTexts texts;

    // The host's event callbacks, under the watchers' lock.
    std::array<AcqCallback, kCallbackSlots> callbackFunction{};
    std::array<void*, kCallbackSlots> callbackContext{};
};

inline bool HasRing(const InstanceInfo& currInst) { return currInst.ring.whole(); }
inline int GetWidth(const InstanceInfo& currInst) { return currInst.ring.format().size.width; }
inline int GetHeight(const InstanceInfo& currInst) { return currInst.ring.format().size.height; }

}  // namespace acq
