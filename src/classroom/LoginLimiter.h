#pragma once

#include "classroom/StoreRecords.h"

#include <map>
#include <mutex>
#include <string>

namespace Classroom {

// Counts failed logins per account and per address. Once either reaches its limit, logins for it
// are refused until the lockout has passed since the last failure; a success clears the account.
class LoginLimiter {
public:
    LoginLimiter(int perAccount, int perAddress, Seconds lockout);

    // Seconds left to wait, or 0 when a login may be tried.
    Seconds Wait(const std::string& account, const std::string& address, Seconds now);
    void Failed(const std::string& account, const std::string& address, Seconds now);
    void Succeeded(const std::string& account);

private:
    struct Failures {
        int count = 0;
        Seconds last = 0;
    };

    Seconds WaitFor(std::map<std::string, Failures>& table, const std::string& key, int limit, Seconds now);
    void Count(std::map<std::string, Failures>& table, const std::string& key, Seconds now);

    int _perAccount;
    int _perAddress;
    Seconds _lockout;
    std::mutex _mutex;
    std::map<std::string, Failures> _accounts;
    std::map<std::string, Failures> _addresses;
};

} // namespace Classroom
