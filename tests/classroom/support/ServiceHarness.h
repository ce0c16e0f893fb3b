#pragma once

#include "support/TestDatabase.h"

#include "classroom/ClassroomServer.h"
#include "classroom/Roster.h"

#include <atomic>
#include <memory>

// A classroom service on 127.0.0.1 over a test database, with cheap password hashing and a clock
// the test may move on. The clock starts at the local clock's reading, as the game signs.
class ServiceHarness {
public:
    explicit ServiceHarness(TestDatabase::Kind kind, Classroom::ServiceConfig config = Defaults());
    ~ServiceHarness();

    static Classroom::ServiceConfig Defaults();

    std::string url() const { return server->url(); }
    void Advance(Classroom::Seconds seconds) { _offset += seconds; }
    Classroom::Seconds now() const;

    // A teacher with a class, and a student in it; their passwords are "teacher-password" and
    // "student-password".
    struct People {
        Classroom::UserRecord teacher;
        Classroom::ClassRecord schoolClass;
        Classroom::UserRecord student;
    };
    People AddClassWithStudent(const std::string& studentName = "ada");

    TestDatabase db;
    Classroom::ServiceConfig config;
    std::unique_ptr<Classroom::ClassroomStore> store;
    std::unique_ptr<Classroom::Roster> roster;
    std::unique_ptr<Classroom::ClassroomServer> server;

private:
    std::atomic<Classroom::Seconds> _offset{0};
};
