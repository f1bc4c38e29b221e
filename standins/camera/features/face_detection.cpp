// Face detection. It takes the parts on the conveyor for faces, and can draw a frame around each.
#include "sdk/face_detection.h"

#include <cstdlib>

#include "camera/feature.h"

namespace sim {
namespace {

// Reports a computed row of faces while detection is enabled, and paints frames around the first
// of them. Count is the gate for the count query, the list and the painting, so all three go quiet
// together when detection is off. Face derives an entry from its index alone, which makes the
// listed faces and the painted frames match. The overlay limit starts at 0, so frames appear only
// after both detection and a limit have been set.
class Faces : public Feature {
public:
    explicit Faces(Camera& owner) : Feature(owner) {
        Trait("face_capabilities", capabilities_);
        Trait("faces_in_scene", inScene_);
        Saved("face_detection", enabled_);
        Saved("face_search_angle_enabled", searchAngleEnabled_);
        Saved("face_search_angle", searchAngle_);
        Saved("face_overlays", maxOverlays_);
        Saved("face_line_width", lineWidth_);

        using enum FaceDetection;
        Reads(GetCapabilities, capabilities_);
        OfferedWhile([this] { return capabilities_ & VX_CAN_DETECT_FACES; });
        Switches(Enable, Disable, GetEnabled, enabled_);
        Switches(EnableSearchAngle, DisableSearchAngle, GetSearchAngleEnabled, searchAngleEnabled_);
        Reads(GetSearchAngle, searchAngle_);
        Writes(SetSearchAngle, searchAngle_, Range<int>{VX_ANY_SEARCH_ANGLE, 359, 1});
        Reads(GetMaxOverlays, maxOverlays_);
        Writes(SetMaxOverlays, maxOverlays_, Range<int>{0, 8, 1});
        Reads(GetLineWidth, lineWidth_);
        Writes(SetLineWidth, lineWidth_, Range<int>{2, 16, 2});

        LeavesSettingsAlone();
        Reads(GetFaceCount, [this] { return Count(); });
        Exchanges(GetFaces, [this](std::span<std::byte> data) { return List(data); });
    }

    void Process(Picture& picture) const override {
        for (int index = 0; index < std::min(Count(), maxOverlays_); ++index) Outline(picture, Face(index));
    }

private:
    // The handlers hold a reference to the flag, so it must be a member that lives as long as they
    // do, not a local.
    void Switches(FaceDetection on, FaceDetection off, FaceDetection query, bool& state) {
        Does(on, [&state] { return Assign(state, 1, kSwitch); });
        Does(off, [&state] { return Assign(state, 0, kSwitch); });
        Reads(query, state);
    }

    int Count() const { return enabled_ ? inScene_ : 0; }

    /// By its centre. Each leans a little further than the one before.
    static FaceEntry Face(int index) {
        // Index 0 gives x = 160 and angle 0; index 2 gives x = 480 and angle -10.
        return {
            .x = 160 * (index + 1), .y = 240, .width = 112, .height = 120, .angle = -5 * index, .posture = 1};
    }

    Status List(std::span<std::byte> data) const {
        FaceListHead head;
        // The head can be read only once the buffer is known to hold one. It is copied out, as raw
        // bytes need not be aligned for it.
        if (data.size() < sizeof head) return RESULT_INVALID_PARAMETER;
        std::memcpy(&head, data.data(), sizeof head);
        const auto entries = data.subspan(sizeof head);
        // The buffer must be exactly as long as the head says. The product is formed in 64 bits so
        // that a large count cannot overflow, and a negative count gives a negative product that
        // matches no length.
        if (head.entrySize != sizeof(FaceEntry) ||
            std::ssize(entries) != std::int64_t{head.count} * head.entrySize) {
            return RESULT_INVALID_PARAMETER;
        }
        // With fewer slots than faces the first faces are listed; with more, the slots left over
        // keep the caller's bytes.
        for (int index = 0; index < std::min(head.count, Count()); ++index) {
            const FaceEntry face = Face(index);
            std::memcpy(&entries[index * sizeof face], &face, sizeof face);
        }
        return RESULT_SUCCESS;
    }

    void Outline(Picture& picture, const FaceEntry& face) const {
        for (int y = 0; y < picture.size.height; ++y) {
            for (int x = 0; x < picture.size.width; ++x) {
                // How far the pixel lies inside the nearest edge: 0 on the edge, negative outside.
                // For x = 160 and width 112 the left edge is at 104, so a line width of 2 paints
                // columns 104 and 105 there. Testing every pixel of the picture means a frame that
                // reaches past the border needs no clipping.
                const int depth =
                    std::min(face.width / 2 - std::abs(x - face.x), face.height / 2 - std::abs(y - face.y));
                if (depth >= 0 && depth < lineWidth_) picture.At(x, y) = Gray(kFullScale);
            }
        }
    }

    int capabilities_ = VX_CAN_DETECT_FACES;
    int inScene_ = 3;
    bool enabled_ = false;
    bool searchAngleEnabled_ = false;
    int searchAngle_ = 0;
    int maxOverlays_ = 0;
    int lineWidth_ = 2;
};

const Fitted<Faces> fitted{Model::Color};

}  // namespace
}  // namespace sim
