// main() of the test programs that need the private server: the program's copy of the stand-in
// database is made before the first test and dropped after the last. Without a server every test
// fails with the reason; none is skipped.
#include "ServerTestDb.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        try {
            twtest::ServerDb::get();
        } catch (const std::exception& e) {
            FAIL() << "The server tests need the private PostgreSQL server: " << e.what();
        }
    }
    void TearDown() override
    {
        try {
            twtest::ServerDb::get().drop();
        } catch (const std::exception&) {
            // the fixture's cleanup removes the whole server anyway
        }
    }
};

}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);
    return RUN_ALL_TESTS();
}
