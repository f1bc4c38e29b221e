// Every other test trusts the stand-in host to notice a plug-in's faults. These show that it does.
#include <cstring>
#include <thread>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using Lines = std::vector<std::string>;

class Host : public testing::Test {
protected:
    Host() { corvax::Reset(); }
    ~Host() override { corvax::Reset(); }

    corvax::Operator call;
    void* memory = nullptr;
    HostMutex mutex = nullptr;
};

TEST_F(Host, NoticesLeaksAndWrongReleases) {
    ASSERT_EQ(HXAlloc(call.id(), 8, &memory), ACQ_OK);
    char* folder = HGetCorvaxRoot();
    EXPECT_EQ(corvax::Complaints(), (Lines{"allocations not released: 1", "folder texts not released: 1"}));

    HGetEnvFree(folder);
    EXPECT_EQ(HXFreeMemCheck(call.id(), memory, "file", 1), corvax::kServiceMisused);
    EXPECT_EQ(HXFree(call.id(), memory), ACQ_OK);
    EXPECT_EQ(HXFree(call.id(), memory), corvax::kServiceMisused);
    EXPECT_EQ(corvax::Complaints(), (Lines{"HXFreeMemCheck: allocated in another form",
                                           "HXFree: not the host's memory, or released before"}));
}

TEST_F(Host, NoticesMisusedMutexes) {
    EXPECT_EQ(HpThreadMutexLock(&mutex), corvax::kServiceMisused);
    ASSERT_EQ(HpThreadMutexInit(&mutex), ACQ_OK);
    EXPECT_EQ(HpThreadMutexUnlock(&mutex), corvax::kServiceMisused);
    ASSERT_EQ(HpThreadMutexLock(&mutex), ACQ_OK);
    EXPECT_EQ(HpThreadMutexLock(&mutex), corvax::kServiceMisused);
    EXPECT_EQ(HpThreadMutexDestroy(&mutex), corvax::kServiceMisused);
    EXPECT_EQ(HpThreadMutexUnlock(&mutex), ACQ_OK);
    EXPECT_EQ(corvax::Outstanding().mutexes, 1);
    EXPECT_EQ(HpThreadMutexDestroy(&mutex), ACQ_OK);
    EXPECT_EQ(HpThreadMutexDestroy(&mutex), corvax::kServiceMisused);
    EXPECT_EQ(corvax::Complaints().size(), 5u);
}

TEST_F(Host, FailsThePlannedCallsAndBlamesNobodyForThem) {
    corvax::FailNthCall(2);
    corvax::Fail(Service::HpThreadMutexUnlock);
    corvax::Fail(Service::HpThreadMutexDestroy, {.times = corvax::kForever});
    ASSERT_EQ(HpThreadMutexInit(&mutex), ACQ_OK);
    EXPECT_EQ(HpThreadMutexLock(&mutex), corvax::kServiceFailed);
    EXPECT_EQ(corvax::FailedService(), Service::HpThreadMutexLock);
    EXPECT_EQ(HpThreadMutexLock(&mutex), ACQ_OK);
    EXPECT_EQ(HpThreadMutexUnlock(&mutex), corvax::kServiceFailed);
    EXPECT_EQ(HpThreadMutexUnlock(&mutex), ACQ_OK);
    EXPECT_EQ(HpThreadMutexDestroy(&mutex), corvax::kServiceFailed);
    EXPECT_EQ(corvax::FallibleCallCount(), 6);
    EXPECT_EQ(corvax::Complaints(), Lines());
}

TEST_F(Host, CountsTheCallsOfEveryThreadTillCleared) {
    const auto ask = [](int times) {
        for (int i = 0; i < times; ++i) (void)IOGetSpyProcCallSwitch();
    };
    ask(1);
    std::thread(ask, 2).join();
    std::thread(ask, 3).join();
    EXPECT_EQ(corvax::CallCount(Service::IOGetSpyProcCallSwitch), 6);
    corvax::ClearRecords();
    EXPECT_EQ(corvax::CallCount(Service::IOGetSpyProcCallSwitch), 0);
}

TEST_F(Host, AnOperatorReusesItsImageMemory) {
    AcqImage first;
    AcqImage second;
    ASSERT_EQ(HNewImage(call.id(), &first, IMAGE_BYTE, 4, 2), ACQ_OK);
    call.Restart();
    ASSERT_EQ(HNewImage(call.id(), &second, IMAGE_BYTE, 4, 2), ACQ_OK);
    EXPECT_EQ(second.pixel.b, first.pixel.b);
    ASSERT_EQ(HNewImage(call.id(), &second, IMAGE_BYTE, 4, 2), ACQ_OK);
    EXPECT_NE(second.pixel.b, first.pixel.b);
}

TEST(Replies, ASuccessMustWriteAllThatItCounts) {
    Hcpar records[2];
    std::memset(records, corvax::kUnwrittenByte, sizeof records);
    records[0] = Value(7).ToHcpar();
    EXPECT_EQ(Reply::From(ACQ_OK, records, 1), 7);
    EXPECT_EQ(Reply::From(ACQ_OK, records, 2), corvax::kIncompleteAnswer);
    EXPECT_EQ(Reply::From(ACQ_OK, records, corvax::kUnwrittenCount), corvax::kIncompleteAnswer);
    records[1].type = PAR_STRING;
    EXPECT_EQ(Reply::From(ACQ_OK, records, 2), corvax::kIncompleteAnswer);
    EXPECT_EQ(Reply::From(ACQ_ERR_REFUSED, records, 1), Fails(ACQ_ERR_REFUSED, 7));
}

TEST(Replies, MatchOnlyInCodeCountTypeAndValue) {
    const Reply reply{.count = 2, .values = {1, 0.1 + 0.2}};
    EXPECT_EQ(reply, Ok(1, 0.3));
    EXPECT_EQ(reply, Ok(1, 0.35).Within(0.1));
    for (const Expected& other :
         {Ok(1), Ok(1.0, 0.3), Ok(1, 0.31), Ok(1, 0.3, 2), Fails(ACQ_ERR_REFUSED, 1, 0.3)}) {
        EXPECT_NE(reply, other);
    }
}

}  // namespace
}  // namespace acq::test
