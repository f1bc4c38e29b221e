// The calls that a host makes on an instance. Arrays are heap blocks of their exact size, so that the
// sanitizers see a plug-in that reads or writes past them.
#include "standins/host/client/instance.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "host/text.h"

namespace corvax {
namespace {

constexpr int kLongestLut = 1 << 16;

acq::OpenParameters Merge(acq::OpenParameters open, const OpenArguments& given) {
    open.horizontal_resolution = given.horizontalResolution.value_or(open.horizontal_resolution);
    open.vertical_resolution = given.verticalResolution.value_or(open.vertical_resolution);
    open.image_width = given.imageWidth.value_or(open.image_width);
    open.image_height = given.imageHeight.value_or(open.image_height);
    open.start_row = given.startRow.value_or(open.start_row);
    open.start_column = given.startColumn.value_or(open.start_column);
    open.field = given.field.value_or(open.field);
    open.bits_per_channel = given.bitsPerChannel.value_or(open.bits_per_channel);
    open.port = given.port.value_or(open.port);
    open.input_line = given.inputLine.value_or(open.input_line);
    if (given.externalTrigger) open.external_trigger = *given.externalTrigger;
    if (given.colorSpace) acq::StoreText(open.color_space, *given.colorSpace);
    if (given.cameraType) acq::StoreText(open.camera_type, *given.cameraType);
    if (given.device) acq::StoreText(open.device, *given.device);
    return open;
}

}  // namespace

Instance::~Instance() { (void)Close(); }

const acq::AcqClass& Instance::Callbacks() const {
    if (!IsOpen()) throw std::logic_error("the instance is not open");
    return plugin_.record();
}

HostCode Instance::Open(const OpenArguments& arguments) {
    if (IsOpen()) throw std::logic_error("the instance is open already");
    acq::AcqClass& fgclass = plugin_.record();

    generic_ = arguments.generic;
    genericRecords_ = ToHcpars(generic_);
    *record_ = {{&fgclass}, Merge(fgclass.defaults, arguments)};
    record_->generic = genericRecords_.data();
    record_->generic_count = static_cast<int>(genericRecords_.size());
    record_->copy_flag = 1;

    Operator call;
    const std::lock_guard lock(plugin_.openAndClose_);
    acq::AcqInstance** entry = fgclass.open_request(call.id(), record_.get());
    if (!entry) return kNoFreeInstance;
    *entry = record_.get();
    const HostCode code = fgclass.open(call.id(), record_.get());
    if (code == acq::ACQ_OK) {
        entry_ = entry;
    } else {
        *entry = nullptr;
    }
    return code;
}

HostCode Instance::Close() {
    if (!IsOpen()) return acq::ACQ_OK;
    Operator call;
    const std::lock_guard lock(plugin_.openAndClose_);
    const HostCode code = plugin_.record().close(call.id(), record_.get());
    *std::exchange(entry_, nullptr) = nullptr;
    return code;
}

Frame Instance::Grab() {
    Frame frame;
    (void)GrabInto(frame);
    return frame;
}

HostCode Instance::GrabStart(double maxAge) {
    Operator call;
    return Callbacks().grab_start(call.id(), record_.get(), maxAge);
}

Frame Instance::GrabAsync(double maxAge) {
    Frame frame;
    (void)GrabAsyncInto(frame, maxAge);
    return frame;
}

HostCode Instance::GrabInto(Frame& frame) {
    frame.Prepare();
    frame.Collect(
        Callbacks().grab(frame.operator_->id(), record_.get(), frame.records_.data(), &frame.count));
    return frame.code;
}

HostCode Instance::GrabAsyncInto(Frame& frame, double maxAge) {
    frame.Prepare();
    frame.Collect(Callbacks().grab_async(frame.operator_->id(), record_.get(), maxAge, frame.records_.data(),
                                         &frame.count));
    return frame.code;
}

HostCode Instance::Set(const std::string& name, const Values& values) {
    Operator call;
    const std::vector<acq::Hcpar> records = ToHcpars(values);
    return Callbacks().set_param(call.id(), record_.get(), name.c_str(), records.data(),
                                 static_cast<int>(records.size()));
}

Reply Instance::Get(const std::string& name) {
    Operator call;
    std::vector<acq::Hcpar> records(acq::kMaxValues);
    std::memset(records.data(), kUnwrittenByte, records.size() * sizeof(acq::Hcpar));
    int count = kUnwrittenCount;
    const HostCode code =
        Callbacks().get_param(call.id(), record_.get(), name.c_str(), records.data(), &count);
    return Reply::From(code, records.data(), count);
}

HostCode Instance::SetLut(const Lut& lut) {
    if (lut.green.size() != lut.red.size() || lut.blue.size() != lut.red.size()) {
        throw std::invalid_argument("the three tables differ in length");
    }
    Operator call;
    return Callbacks().set_lut(call.id(), record_.get(), lut.red.data(), lut.green.data(), lut.blue.data(),
                               static_cast<int>(lut.red.size()));
}

LutReply Instance::GetLut() {
    Operator call;
    const std::vector<int> unwritten(kLongestLut, -1);
    LutReply reply{{unwritten, unwritten, unwritten}};
    reply.code = Callbacks().get_lut(call.id(), record_.get(), reply.red.data(), reply.green.data(),
                                     reply.blue.data(), &reply.count);
    const int length = std::clamp(reply.count, 0, kLongestLut);
    if (reply.code == acq::ACQ_OK && length != reply.count) reply.code = kIncompleteAnswer;
    for (auto* table : {&reply.red, &reply.green, &reply.blue}) table->resize(length);
    return reply;
}

HostCode Instance::SetCallback(const char* type, acq::AcqCallback function, void* context) {
    return Callbacks().set_callback(callbackOperator(), record_.get(), type, function, context);
}

CallbackReply Instance::GetCallback(const char* type) {
    Operator call;
    CallbackReply reply;
    reply.code = Callbacks().get_callback(call.id(), record_.get(), type, &reply.function, &reply.context);
    return reply;
}

}  // namespace corvax
