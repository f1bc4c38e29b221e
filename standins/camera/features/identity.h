// What the camera is: its names and numbers, its sensor and board, and whether it is connected.
#pragma once

#include <string>

#include "camera/feature.h"

namespace sim {

class Identity : public Feature {
public:
    explicit Identity(Camera& owner);

    SensorRecord Sensor() const;
    BoardRecord Board() const;
    CameraListEntry ListEntry() const;

    /// Whether a selection by vx_InitCamera can mean this camera.
    bool AnswersTo(CameraHandle selection) const;
    bool InUse() const { return inUseElsewhere_ || camera.handle(); }

    void OnChange() override;

    std::string modelName;
    Size sensorSize{640, 480};
    SensorColor sensorColor;
    bool connected = true;
    bool needsSecondAttempt = false;

private:
    int cameraId_;
    std::string serialNumber_;
    std::string sensorName_;
    std::uint16_t sensorId_;
    std::uint16_t pixelSize_ = 530;  // In hundredths of a micrometre.
    std::int8_t firstBayerPixel_ = 0;
    bool hasMasterGain_ = true;
    bool hasColorGains_;
    bool hasGlobalShutter_ = true;
    BoardType boardType_;
    std::string boardVersion_ = "V2.10";
    std::string boardDate_ = "14.03.2019";
    std::uint8_t boardFlags_ = 0;
    bool inUseElsewhere_ = false;
    bool wasConnected_ = true;
    bool errorReport_ = false;
};

}  // namespace sim
