/*
 * Keeps two tables of recent login failures, one by account and one by address, behind a single
 * mutex. Wait is meant to be asked before an attempt, and Failed or Succeeded told afterwards.
 * Wait is also what drops an entry whose lockout has passed; Failed adds to whatever count it
 * finds.
 */
#include "classroom/LoginLimiter.h"

namespace Classroom {

namespace {

// The tables never grow past this: the oldest entries go first.
constexpr std::size_t MAX_ENTRIES = 100000;

} // namespace

LoginLimiter::LoginLimiter(int perAccount, int perAddress, Seconds lockout)
    : _perAccount(perAccount), _perAddress(perAddress), _lockout(lockout) {}

Seconds LoginLimiter::WaitFor(std::map<std::string, Failures>& table, const std::string& key, int limit,
                              Seconds now) {
    const auto found = table.find(key);
    if (found == table.end()) {
        return 0;
    }
    if (now - found->second.last >= _lockout) {
        table.erase(found);
        return 0;
    }
    // With a limit of 5, a lockout of 300 and the fifth failure at 1000, a call at 1100 gets 300 -
    // 100 = 200. From 1300 on, the entry is erased above and counting starts over.
    return found->second.count >= limit ? _lockout - (now - found->second.last) : 0;
}

Seconds LoginLimiter::Wait(const std::string& account, const std::string& address, Seconds now) {
    std::lock_guard lock(_mutex);
    const Seconds accountWait = WaitFor(_accounts, account, _perAccount, now);
    const Seconds addressWait = WaitFor(_addresses, address, _perAddress, now);
    return accountWait > addressWait ? accountWait : addressWait;
}

void LoginLimiter::Count(std::map<std::string, Failures>& table, const std::string& key, Seconds now) {
    // Only a new key needs room. The search for the oldest entry scans the whole table, but runs
    // only when it is full.
    if (table.size() >= MAX_ENTRIES && table.find(key) == table.end()) {
        auto oldest = table.begin();
        for (auto it = table.begin(); it != table.end(); ++it) {
            oldest = it->second.last < oldest->second.last ? it : oldest;
        }
        table.erase(oldest);
    }
    Failures& failures = table[key];
    failures.count += 1;
    failures.last = now;
}

void LoginLimiter::Failed(const std::string& account, const std::string& address, Seconds now) {
    std::lock_guard lock(_mutex);
    Count(_accounts, account, now);
    Count(_addresses, address, now);
}

void LoginLimiter::Succeeded(const std::string& account) {
    std::lock_guard lock(_mutex);
    // The address keeps its count, so signing in to one account does not clear failures made from
    // there on others.
    _accounts.erase(account);
}

} // namespace Classroom
