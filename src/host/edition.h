// What tells the two editions apart. The build defines SEQUENCER_EDITION as 1 or 0.
#pragma once

namespace acq::edition {

/// Tolvane: extension parameters and a host mutex per instance. Otherwise Brisolt, the standard edition.
inline constexpr bool kSequencer = SEQUENCER_EDITION;

inline constexpr int kClassVersion = kSequencer ? 1300 : 6;
inline constexpr const char* kRevision = kSequencer ? "13.0.2" : "6.1.0.4";
inline constexpr const char* kSdkLibrary = kSequencer ? "vexo_api.dll" : "vexo_api_64.dll";

/// How much of the SDK's image-information record the edition asks for.
inline constexpr int kImageInfoSize = kSequencer ? 88 : 80;

}  // namespace acq::edition
