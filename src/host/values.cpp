// Reading the values of a set and writing the answer of a get.
#include "host/values.h"

#include <cmath>

#include "host/numbers.h"

namespace acq {

// Arguments checks a value's tag before it reads the union, and turns an unusable value into a
// host code. Answer fills the host's array through Append or PresetZeros and only notes when
// something did not fit. Finish must therefore come last, since it turns that note into a failure.
void SetParTypes(Hcpar* values, ParType type, int* count, int size) {
    *count = size;
    for (int index = 0; index < size; ++index) values[index].type = type;
}

bool Arguments::Is(int index, ParType type) const { return IsTagged(index, type) && !IsNullText(index); }

bool Arguments::AllAre(ParType type) const {
    for (int index = 0; index < count_; ++index) {
        if (!Is(index, type)) return false;
    }
    return true;
}

Result<int> Arguments::Integer(int index) const {
    if (!Is(index, PAR_INTEGER)) return unreadable_;
    if (const auto integer = Narrowed(values_[index].par.i)) return *integer;
    return ACQ_ERR_WRONG_VALUE;
}

Result<double> Arguments::Real(int index) const {
    if (!Is(index, PAR_REAL)) return unreadable_;
    if (!std::isfinite(values_[index].par.f)) return ACQ_ERR_WRONG_VALUE;
    return values_[index].par.f;
}

Result<double> Arguments::Number(int index) const {
    if (!Is(index, PAR_INTEGER)) return Real(index);
    const auto integer = Integer(index);
    if (!integer) return integer.error();
    return static_cast<double>(*integer);
}

Result<const char*> Arguments::Text(int index) const {
    if (!Is(index, PAR_STRING)) return unreadable_;
    return values_[index].par.s;
}

void Answer::PresetZeros(ParType type, int count) {
    // With room for kMaxValues entries, a count of kMaxValues + 1 writes kMaxValues zeros and a
    // negative count writes none. Either sets overflowed_, which later calls never clear.
    size_ = std::clamp(count, 0, kMaxValues);
    overflowed_ = overflowed_ || size_ != count;
    std::fill_n(values_, size_, ValueOf(0.0));  // All bits clear: also the integer 0.
    SetParTypes(values_, type, count_, size_);
}

void Answer::Append(Hcpar value) {
    if (size_ == kMaxValues) {
        overflowed_ = true;
        return;
    }
    values_[size_] = value;
    *count_ = ++size_;
}

HostCode Answer::Finish(HostCode code) {
    // A failure passes with the count as it stands, so values written before it still reach the
    // host.
    if (code != ACQ_OK) return code;
    if (overflowed_) return Empty(ACQ_ERR_UNSPECIFIED);
    *count_ = size_;
    return ACQ_OK;
}

}  // namespace acq
